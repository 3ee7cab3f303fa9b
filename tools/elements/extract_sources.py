#!/usr/bin/env python3
"""One-off extraction of the per-element columns that bodr does not carry.

Reads three public element data sets, as published on the npm registry
(fetch them with `npm pack <name>@<version>` and unpack each tarball):

  node-periodic-table 0.0.6      elements.json   (Periodic-Table-JSON, data taken
                                                  from the English Wikipedia articles)
  @exabyte-io/periodic-table.js 2.0.5  periodic-table.json
  periodic-table 0.0.8           data.json

and writes extracted.tsv beside this script, one row per atomic number, the
values copied verbatim (units as in the source). make_element_data.py turns
them into display texts; the program itself never reads any of these files.

Usage: extract_sources.py WIKI_JSON EXABYTE_JSON ANDREJEWSKI_JSON
"""
import json
import os
import sys

COLUMNS = [
    "z", "symbol",
    "wiki_density", "wiki_molar_heat", "wiki_phase", "wiki_pauling", "wiki_melting", "wiki_boiling",
    "exa_density", "exa_atomic_radius", "exa_covalent_radius", "exa_specific_heat",
    "exa_oxidation", "exa_lattice", "exa_melting", "exa_boiling",
    "pt_ion_radius", "pt_oxidation", "pt_state",
]


def text(value):
    if value is None:
        return ""
    return str(value).replace("\t", " ").strip()


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    with open(argv[1], encoding="utf-8") as f:
        wiki = {e["number"]: e for e in json.load(f) if isinstance(e, dict) and "number" in e}
    with open(argv[2], encoding="utf-8") as f:
        exa = {e["atomic_number"]: e for e in json.load(f).values()}
    with open(argv[3], encoding="utf-8") as f:
        pt = {e["atomicNumber"]: e for e in json.load(f)}

    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "extracted.tsv")
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(COLUMNS) + "\n")
        for z in range(1, 119):
            w, e, p = wiki.get(z, {}), exa.get(z, {}), pt.get(z, {})
            row = [
                str(z), text(p.get("symbol") or w.get("symbol")),
                text(w.get("density")), text(w.get("molar_heat")), text(w.get("phase")),
                text(w.get("electronegativity_pauling")), text(w.get("melt")), text(w.get("boil")),
                text(e.get("density_g_per_cm3")), text(e.get("atomic_radius_pm")),
                text(e.get("covalent_radius_pm")), text(e.get("specific_heat_J_g_mol")),
                text(e.get("oxidation_states")), text(e.get("lattice_structure")),
                text(e.get("melting_point_K")), text(e.get("boiling_point_K")),
                text(p.get("ionRadius")), text(p.get("oxidationStates")), text(p.get("standardState")),
            ]
            f.write("\t".join(row) + "\n")


if __name__ == "__main__":
    main(sys.argv)
