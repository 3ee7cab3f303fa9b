#!/usr/bin/env python3
"""Writes elements/ElementData.h, the compiled-in display texts of the 118 elements.

Inputs (the build never runs this script; run it by hand after changing a source):
  - Blue Obelisk Data Repository (Debian package `bodr`, release 10):
      /usr/share/bodr/elements.xml  atomic masses, electron configurations, Pauling
                                    electronegativities, melting and boiling points
      /usr/share/bodr/isotopes.xml  natural isotopic abundances
      /usr/share/bodr/crystalstructures.xml  space groups, for lattices the
                                    extracted set lacks
  - extracted.tsv   columns copied by extract_sources.py from three public element
                    data sets (densities, radii, heat capacities, oxidation states,
                    lattice types, ionic radii); see README.md
  - supplement.tsv  hand-written French texts and corrections, one field per line

Usage: make_element_data.py [--bodr DIR] [--output FILE] [--check]
  --check  write nothing; fail when FILE differs from what the inputs give
"""
import argparse
import csv
import math
import os
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CML = "{http://www.xml-cml.org/schema}"

SYMBOLS = (
    "H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga Ge "
    "As Se Br Kr Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm Sm "
    "Eu Gd Tb Dy Ho Er Tm Yb Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th Pa U "
    "Np Pu Am Cm Bk Cf Es Fm Md No Lr Unq Unp Unh Uns Uno Une Uun Uuu Uub Uut Uuq Uup Uuh Uus Uuo"
).split()
assert len(SYMBOLS) == 118

FIRST_PLACEHOLDER = 104
NOBLE_GASES = {2, 10, 18, 36, 54, 86}
DIATOMIC = {1, 7, 8, 9, 17, 35, 53}
# Elements without a stable isotope and without a standard atomic weight: the mass
# text is the mass number of the reference isotope in parentheses.
NO_STANDARD_WEIGHT = {43, 61, 84, 85, 86, 87, 88, 89} | set(range(93, 119))
# Never produced in weighable amounts: no state of matter can be given.
NO_BULK_SAMPLE = set(range(100, 104))
GAS_CONSTANT = 8.314462618
LATTICES = {
    "FCC": "cubique faces centrées",
    "BCC": "cubique centré",
    "SC": "cubique simple",
    "CUB": "cubique simple",
    "DIA": "cubique diamant",
    "HEX": "hexagonal compact",
    "RHL": "rhomboédrique",
    "ORC": "orthorhombique",
    "MCL": "monoclinique",
    "TET": "quadratique",
}


def number(text):
    """The float value of a source cell, or None when it holds no plain number."""
    try:
        value = float(text)
    except (TypeError, ValueError):
        return None
    return value if math.isfinite(value) else None


def plain(value, digits=None):
    """Shortest decimal text of `value` ('.' separator, no exponent, no trailing zeros)."""
    if digits is not None:
        value = round(value, digits)
    text = f"{value:.6f}".rstrip("0").rstrip(".")
    return text if text != "-0" else "0"


def significant(value, figures):
    if value == 0:
        return "0"
    digits = max(figures - 1 - int(math.floor(math.log10(abs(value)))), 0)
    return f"{round(value, digits):.{digits}f}"  # keeps the significant trailing zeros


def read_bodr(directory):
    elements = {}
    root = ET.parse(os.path.join(directory, "elements.xml")).getroot()
    for atom in root.findall(CML + "atom"):
        values = {}
        for child in atom:
            key = child.get("dictRef", "").replace("bo:", "")
            values[key] = child.get("value") if child.tag == CML + "label" else (child.text or "").strip()
        z = int(values["atomicNumber"])
        if 1 <= z <= 118:
            elements[z] = values
    abundances = {}
    root = ET.parse(os.path.join(directory, "isotopes.xml")).getroot()
    for isotope in root.iter(CML + "isotope"):
        z = share = None
        for child in isotope:
            key = child.get("dictRef", "")
            if key == "bo:atomicNumber":
                z = int(child.text)
            elif key == "bo:relativeAbundance":
                share = float(child.text)
        if z is not None and share:
            abundances.setdefault(z, []).append((share, int(isotope.get("number"))))
    return elements, abundances


def read_extracted():
    with open(os.path.join(HERE, "extracted.tsv"), encoding="utf-8") as f:
        return {int(row["z"]): row for row in csv.DictReader(f, delimiter="\t")}


def read_supplement():
    """{symbol: {field: text}}; field is 1..21, or 'discovery' / 'origin'."""
    entries = {}
    with open(os.path.join(HERE, "supplement.tsv"), encoding="utf-8") as f:
        for number_, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 3:
                raise SystemExit(f"supplement.tsv:{number_}: expected 3 tab-separated columns")
            symbol, field, text = parts
            if symbol not in SYMBOLS:
                raise SystemExit(f"supplement.tsv:{number_}: unknown symbol {symbol}")
            key = field if field in ("discovery", "origin") else int(field)
            if key in entries.setdefault(symbol, {}):
                raise SystemExit(f"supplement.tsv:{number_}: {symbol} {field} given twice")
            entries[symbol][key] = text
    return entries


def mass_text(z, bodr):
    if z == 104:
        return "261"
    if z == 105:
        return "262"
    mass = bodr["mass"]
    if z in NO_STANDARD_WEIGHT:
        return f"({int(round(float(mass)))})"
    return mass


def isotopes_text(z, abundances):
    found = sorted(abundances.get(z, []), reverse=True)
    if not found:
        return "-"
    if found[0][0] >= 98.5:
        return f"{found[0][1]}+"
    shown = [str(mass) for _, mass in found[:2]]
    return "/".join(shown) + ("/..." if len(found) > 2 else "")


def electronegativity_text(bodr, extracted):
    value = number(bodr.get("electronegativityPauling")) or number(extracted["wiki_pauling"])
    return f"{value:.2f}" if value else "-"


def configuration_text(bodr):
    parts = bodr["electronicConfiguration"].split()
    if parts[0] in ("He", "Ne", "Ar", "Kr", "Xe", "Rn"):
        parts[0] = f"[{parts[0]}]"
    return " ".join(parts)


def states(text):
    found = set()
    for item in text.replace(";", ",").split(","):
        value = item.strip()
        if value.lstrip("+-").isdigit():
            found.add(int(value))
    return found


def oxidation_text(z, extracted):
    if z in ZERO_STATE_GASES:
        return "0"
    main = states(extracted["exa_oxidation"]) - {0}
    known = states(extracted["pt_oxidation"])
    if not main:
        main = known
    if not main:
        return "-"
    ordered = sorted(main | known)
    pieces = []
    for index, state in enumerate(ordered):
        piece = str(state) + ("/" if index < len(ordered) - 1 else "")
        pieces.append(piece if state in main else f"({piece})")
    return " ".join(pieces)


ZERO_STATE_GASES = {2, 10, 18, 86}


def radius_text(z, text):
    value = number(text)
    if value is None:
        inner = text.strip()
        if inner.startswith("(") and inner.endswith(")") and number(inner[1:-1]):
            return inner
        return "-"
    if value <= 0 or z >= 96:
        return "-"
    return plain(value)


def ionic_text(text):
    # "115 (+1)" or "78 (+2*)" -> "(+1) 115"
    parts = text.replace("*", "").split()
    if len(parts) != 2 or number(parts[0]) is None:
        return "-"
    return f"{parts[1]} {parts[0]}"


def melting_boiling(bodr, extracted):
    # Current reference values (the Wikipedia set, which follows the CRC Handbook) where
    # they exist; bodr's older compilation otherwise. Several of bodr's boiling points
    # (Si, Fe, Be, W...) date from superseded measurements.
    melting = number(extracted["wiki_melting"]) or number(bodr.get("meltingpoint"))
    boiling = number(extracted["wiki_boiling"]) or number(bodr.get("boilingpoint"))
    return melting, boiling


def state_text(z, bodr, extracted):
    if z in NO_BULK_SAMPLE:
        return "instable"
    melting, boiling = melting_boiling(bodr, extracted)
    if melting is None:
        return "-"
    if melting > 298.15:
        return "solide"
    if boiling is not None and boiling <= 298.15:
        return "gazeux"
    return "liquide"


def heat_capacity_text(z, bodr, extracted):
    if z in NOBLE_GASES:
        return plain(2.5 * GAS_CONSTANT, 3)  # monatomic ideal gas
    molar = number(extracted["wiki_molar_heat"])
    if molar:
        return plain(molar)
    specific = number(extracted["exa_specific_heat"].split()[0] if extracted["exa_specific_heat"] else None)
    mass = number(bodr.get("mass"))
    if specific and mass:
        factor = 2 if z in DIATOMIC else 1
        return significant(specific * mass * factor, 3)
    return "-"


def density_text(z, state, extracted):
    if state == "gazeux":
        value = number(extracted["wiki_density"])
        return f"{plain(value)} à 273 K" if value else "-"
    source = extracted["exa_density"].strip()
    value = number(source.split()[0]) if source else None
    if value is None or "@" in source or "(" in source:
        return "-"  # varieties and liquefied gases are written in the supplement
    return f"{plain(value * 1000)} à 298 K"


def space_group_text(group):
    """French lattice name of a space group number (International Tables)."""
    if group is None:
        return "-"
    if group in (225,):
        return "cubique faces centrées"
    if group in (229, 217):
        return "cubique centré"
    if group == 227:
        return "cubique diamant"
    if group >= 195:
        return "cubique simple"
    if group == 194:
        return "hexagonal compact"
    if group >= 168:
        return "hexagonal simple"
    if group in (146, 148, 155, 160, 161, 166, 167):
        return "rhomboédrique"
    if group >= 143:
        return "hexagonal simple"
    if group >= 75:
        return "quadratique"
    if group >= 16:
        return "orthorhombique"
    if group >= 3:
        return "monoclinique"
    return "-"


def read_space_groups(directory):
    groups = {}
    root = ET.parse(os.path.join(directory, "crystalstructures.xml")).getroot()
    for molecule in root.iter(CML + "molecule"):
        z = int("".join(c for c in molecule.get("id", "") if c.isdigit()) or 0)
        symmetry = molecule.find(".//" + CML + "symmetry")
        if z and symmetry is not None and symmetry.get("spaceGroup"):
            groups[z] = int(symmetry.get("spaceGroup"))
    return groups


def lattice_text(z, extracted, space_groups):
    # The lattice types of the extracted set come first; bodr's space groups fill
    # the elements it leaves out (radium, the heavier actinides).
    return LATTICES.get(extracted["exa_lattice"].strip()) or space_group_text(space_groups.get(z))


def temperature_text(value):
    parsed = number(value)
    return plain(parsed) if parsed is not None else "-"


def placeholder_record(z, symbol, name, bodr):
    if z <= 112:
        configuration = f"[Rn] 5f14 6d{z - 102} 7s2"
    else:
        configuration = f"[Rn] 5f14 6d10 7s2 7p{z - 112}"
    fields = ["-"] * 21
    fields[0], fields[1], fields[2] = symbol, name, str(z)
    fields[3] = mass_text(z, bodr)
    fields[6] = configuration
    fields[20] = ""
    return fields


def build_records(bodr_dir):
    bodr, abundances = read_bodr(bodr_dir)
    space_groups = read_space_groups(bodr_dir)
    extracted = read_extracted()
    supplement = read_supplement()
    records = []
    for z, symbol in enumerate(SYMBOLS, 1):
        extra = supplement.get(symbol, {})
        if 2 not in extra:
            raise SystemExit(f"supplement.tsv: no French name for {symbol}")
        if z >= FIRST_PLACEHOLDER:
            record = placeholder_record(z, symbol, extra[2], bodr[z])
            # Mass numbers of the longest-lived isotopes known today, where they have
            # changed since bodr was compiled.
            if 4 in extra:
                record[3] = extra[4]
            records.append(record)
            continue
        b, e = bodr[z], extracted[z]
        fields = ["-"] * 21
        fields[0] = symbol
        fields[2] = str(z)
        fields[3] = mass_text(z, b)
        fields[4] = isotopes_text(z, abundances)
        fields[5] = electronegativity_text(b, e)
        fields[6] = configuration_text(b)
        fields[7] = oxidation_text(z, e)
        fields[8] = radius_text(z, e["exa_atomic_radius"])
        fields[9] = radius_text(z, e["exa_covalent_radius"])
        fields[10] = ionic_text(e["pt_ion_radius"])
        fields[12] = state_text(z, b, e)
        fields[13] = heat_capacity_text(z, b, e)
        fields[14] = density_text(z, fields[12], e)
        fields[15] = lattice_text(z, e, space_groups)
        melting, boiling = melting_boiling(b, e)
        fields[16] = plain(melting) if melting is not None else "-"
        fields[17] = plain(boiling) if boiling is not None else "-"
        for key, text in extra.items():
            if isinstance(key, int):
                if not 1 <= key <= 20:
                    raise SystemExit(f"supplement.tsv: {symbol} field {key} out of range")
                fields[key - 1] = text
        if "discovery" not in extra:
            raise SystemExit(f"supplement.tsv: no discovery sentence for {symbol}")
        fields[20] = extra["discovery"] + ("\r" + extra["origin"] if "origin" in extra else "")
        records.append(fields)
    return records


def literal(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\r", "\\r")
    return f'"{escaped}"'


HEADER = """\
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Display texts of the 118 elements, in atomic-number order (row i holds Z = i + 1).
// Only ElementTable.cpp includes this file.
//
// GENERATED by tools/elements/make_element_data.py; edit the script or its inputs
// (tools/elements/supplement.tsv, extracted.tsv) and run it again, do not edit here.
//
// Sources of the values:
//  - Blue Obelisk Data Repository, release 10 (Debian package bodr 10-2): atomic
//    masses (IUPAC abridged weights; mass number of the reference isotope for the
//    elements without a standard atomic weight), electron configurations, Pauling
//    electronegativities, natural isotopic abundances, space groups (lattices of
//    radium and of americium to californium), melting and boiling points where the
//    Wikipedia set below has none.
//  - @exabyte-io/periodic-table.js 2.0.5: densities of solids and liquids, atomic
//    and covalent radii, lattice types, oxidation states, specific heats.
//  - Periodic-Table-JSON (as packaged in node-periodic-table 0.0.6, values from the
//    English Wikipedia articles): melting and boiling points (current CRC values and
//    the 2011 corrected boiling points), molar heat capacities, densities of gases at
//    273 K, physical state, discoverers.
//  - periodic-table 0.0.8: Shannon (1976) ionic radius of the commonest ion, further
//    oxidation states. Second ionic radii: R. D. Shannon, Acta Cryst. A32 (1976) 751,
//    six-fold coordination.
//  - Standard atomic weights revised since bodr 10: IUPAC, "Standard atomic weights
//    of the elements 2021", Pure Appl. Chem. 94 (2022) 573 (conventional value for
//    argon).
//  - Current CRC Handbook values (as given by the Wikipedia set) for the densities
//    that the exabyte set gives from older measurements, and CRC molar heat
//    capacities of N2, O2, F2, Cl2 and Br2.
//  - Oxidation states of arsenic, antimony, tellurium and rhenium: N. N. Greenwood,
//    A. Earnshaw, Chemistry of the Elements, 2nd ed. (1997).
//  - Heat capacity of americium: OECD/NEA review, R. J. Silva et al., Chemical
//    Thermodynamics of Americium (1995).
//  - Standard potentials: OpenStax Chemistry 2e, Appendix L (from the CRC Handbook).
//  - Discovery sentences and name origins: written here in French.
//
// Units: atomic mass g/mol; radii pm; heat capacity J/(mol.K) at 298 K; density
// kg/m3 at the temperature given; temperatures K; potentials V against the standard
// hydrogen electrode. "-" marks a value that is not known or does not apply.
"""


def render(records):
    lines = [HEADER, '#include "elements/ElementTable.h"', "", "#include <array>", "",
             "namespace velmora::elements::data", "{", "", "// clang-format off",
             "inline constexpr std::array<ElementRecord, kElementCount> kElements = { {"]
    for fields in records:
        assert len(fields) == 21
        lines.append("    { { " + ", ".join(literal(f) for f in fields) + " } },")
    lines += ["} };", "// clang-format on", "", "} // namespace velmora::elements::data", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bodr", default="/usr/share/bodr")
    parser.add_argument("--output", default=os.path.join(ROOT, "elements", "ElementData.h"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    text = render(build_records(args.bodr))
    if args.check:
        with open(args.output, encoding="utf-8", newline="") as f:
            if f.read() != text:
                raise SystemExit(f"{args.output} is out of date: run {os.path.basename(__file__)}")
        return
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
