#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Second, independent computation of what the two formula calculators show.

Written from the reading rules alone (letter groups, counts, parentheses,
four-decimal rounding) so that the windows can be compared with it. Every
value is an integer count of ten-thousandths; nothing here uses binary
floating point except the one division of the composition, which the
calculator itself does in double precision.
"""

from decimal import Decimal, ROUND_HALF_UP

SCALE = 10000
RAW_MAX = 2**63 - 1
RAW_MIN = -(2**63)
OVERFLOW_TEXT = "Dépassement de capacité"


class Overflow(Exception):
    """A count, a product or a sum left the signed 64-bit ten-thousandths."""


def checked(raw):
    if raw > RAW_MAX or raw < RAW_MIN:
        raise Overflow()
    return raw


def raw_of(text):
    """Exact ten-thousandths of a table value such as '107.8682'."""
    return int(Decimal(text) * SCALE)


# symbol -> (atomic number, mass text)
ELEMENTS = {
    "H": (1, "1.0079"), "He": (2, "4.0026"), "Li": (3, "6.941"), "Be": (4, "9.0122"),
    "B": (5, "10.811"), "C": (6, "12.011"), "N": (7, "14.0067"), "O": (8, "15.9994"),
    "F": (9, "18.9984"), "Ne": (10, "20.1797"), "Na": (11, "22.9898"), "Mg": (12, "24.305"),
    "Al": (13, "26.9815"), "Si": (14, "28.0855"), "P": (15, "30.9738"), "S": (16, "32.066"),
    "Cl": (17, "35.4527"), "Ar": (18, "39.948"), "K": (19, "39.0983"), "Ca": (20, "40.078"),
    "Sc": (21, "44.9559"), "Ti": (22, "47.88"), "V": (23, "50.9415"), "Cr": (24, "51.9961"),
    "Mn": (25, "54.9381"), "Fe": (26, "55.847"), "Co": (27, "58.9332"), "Ni": (28, "58.69"),
    "Cu": (29, "63.546"), "Zn": (30, "65.39"), "Ga": (31, "69.723"), "Ge": (32, "72.61"),
    "As": (33, "74.9216"), "Se": (34, "78.96"), "Br": (35, "79.904"), "Kr": (36, "83.8"),
    "Rb": (37, "85.4678"), "Sr": (38, "87.62"), "Y": (39, "88.9059"), "Zr": (40, "91.224"),
    "Nb": (41, "92.9064"), "Mo": (42, "95.94"), "Tc": (43, "98.9062"), "Ru": (44, "101.07"),
    "Rh": (45, "102.9055"), "Pd": (46, "106.42"), "Ag": (47, "107.8682"), "Cd": (48, "112.411"),
    "In": (49, "114.82"), "Sn": (50, "118.71"), "Sb": (51, "121.75"), "Te": (52, "127.6"),
    "I": (53, "126.9045"), "Xe": (54, "131.29"), "Cs": (55, "132.9054"), "Ba": (56, "137.327"),
    "La": (57, "138.9055"), "Ce": (58, "140.115"), "Pr": (59, "140.9077"), "Nd": (60, "144.24"),
    "Pm": (61, "145"), "Sm": (62, "150.36"), "Eu": (63, "151.965"), "Gd": (64, "157.25"),
    "Tb": (65, "158.9253"), "Dy": (66, "162.5"), "Ho": (67, "164.9303"), "Er": (68, "167.26"),
    "Tm": (69, "168.9342"), "Yb": (70, "173.04"), "Lu": (71, "174.967"), "Hf": (72, "178.49"),
    "Ta": (73, "180.9479"), "W": (74, "183.85"), "Re": (75, "186.207"), "Os": (76, "190.2"),
    "Ir": (77, "192.22"), "Pt": (78, "195.08"), "Au": (79, "196.9665"), "Hg": (80, "200.59"),
    "Tl": (81, "204.3833"), "Pb": (82, "207.2"), "Bi": (83, "208.9804"), "Po": (84, "209"),
    "At": (85, "210"), "Rn": (86, "222"), "Fr": (87, "223"), "Ra": (88, "226.0254"),
    "Ac": (89, "227.03"), "Th": (90, "232.0381"), "Pa": (91, "231.0359"), "U": (92, "238.0289"),
    "Np": (93, "237.0482"), "Pu": (94, "244"), "Am": (95, "243"), "Cm": (96, "247"),
    "Bk": (97, "247"), "Cf": (98, "251"), "Es": (99, "252"), "Fm": (100, "257"),
    "Md": (101, "258"), "No": (102, "259"), "Lr": (103, "260"),
}
GROUPS = {"Me": "15.0348", "Et": "29.0617", "Ph": "77.1057"}

MASS_RAW = {sym: raw_of(m) for sym, (_, m) in ELEMENTS.items()}
MASS_RAW.update({sym: raw_of(m) for sym, m in GROUPS.items()})
Z_OF = {sym: z for sym, (z, _) in ELEMENTS.items()}
MASS_BY_Z = {z: raw_of(m) for _, (z, m) in ELEMENTS.items()}

# Initials the scanner knows, whether the initial alone is an element.
SINGLE = set("BCFHIKNOPSYUVW")
INITIALS = set("ABCDEFGHIKLMNOPRSTUVWXYZ")  # no J, no Q


def recognise(text, i, with_groups):
    """Symbol at position i (0-based, text[i] is A-Z).

    Returns (symbol or None, length in characters) or None when the
    capital is no symbol at all (J, Q)."""
    initial = text[i]
    if initial not in INITIALS:
        return None
    if initial in "UVW":
        return (initial, 1)
    nxt = text[i + 1] if i + 1 < len(text) else ""
    pair = initial + nxt
    known = pair in ELEMENTS or (with_groups and pair in GROUPS)
    if nxt and nxt.islower() and nxt.isascii() and known:
        return (pair, 2)
    if initial in SINGLE:
        return (initial, 1)
    # Initial without an element of its own: the next character is taken
    # with it, whatever it is, and the pair weighs nothing.
    return (None, 2 if nxt else 1)


def read_count(text, p):
    """Count written at p: (ten-thousandths, position after its text)."""
    q = p
    while q < len(text) and (text[q] in "0123456789."):
        q += 1
    run = text[p:q]
    if run == "":
        return SCALE, p
    whole = ""
    k = 0
    while k < len(run) and run[k].isdigit():
        whole += run[k]
        k += 1
    frac = ""
    if k < len(run) and run[k] == ".":
        k += 1
        while k < len(run) and run[k].isdigit():
            frac += run[k]
            k += 1
    value = Decimal(int(whole) if whole else 0)
    if frac:
        value += Decimal(int(frac)) / (Decimal(10) ** len(frac))
    raw = int((value * SCALE).quantize(Decimal(1), rounding=ROUND_HALF_UP)) if frac else int(whole or 0) * SCALE
    return checked(raw), q


def fix4_product(a_raw, b_raw):
    """Product of two four-decimal values, rounded once, halves away from zero."""
    prod = a_raw * b_raw
    sign = -1 if prod < 0 else 1
    q, r = divmod(abs(prod), SCALE)
    if 2 * r >= SCALE:
        q += 1
    return checked(sign * q)


def scan(text, with_groups, add, close, multiply_top):
    """One left-to-right pass; the three callbacks hold the per-level sums."""
    depth = 0
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c == "(":
            depth += 1
            i += 1
        elif c == ")":
            k, i = read_count(text, i + 1)
            if depth >= 1:
                close(depth, k)
                depth -= 1
            else:
                multiply_top(k)
        elif "A" <= c <= "Z":
            found = recognise(text, i, with_groups)
            if found is None:
                i += 1
                continue
            sym, length = found
            k, i = read_count(text, i + length)
            if sym is not None:
                add(depth, sym, k)
        else:
            i += 1
    return text.count("(")


def molar_mass_raw(text):
    acc = {}

    def add(d, sym, k):
        acc[d] = checked(acc.get(d, 0) + fix4_product(MASS_RAW[sym], k))

    def close(d, k):
        g = acc.get(d, 0)
        acc[d] = 0
        acc[d - 1] = checked(acc.get(d - 1, 0) + fix4_product(g, k))

    def multiply_top(k):
        acc[0] = fix4_product(acc.get(0, 0), k)

    scan(text, True, add, close, multiply_top)
    total = 0
    for d in sorted(acc):
        total = checked(total + acc[d])
    return total


def atom_counts_raw(text):
    """Total count of atoms per atomic number (ten-thousandths)."""
    levels = {}

    def add(d, sym, k):
        z = Z_OF.get(sym)
        if z is None:  # Me, Et, Ph are unknown to this calculator
            return
        lvl = levels.setdefault(d, {})
        lvl[z] = checked(lvl.get(z, 0) + k)

    def close(d, k):
        inner = levels.pop(d, {})
        outer = levels.setdefault(d - 1, {})
        for z, cnt in inner.items():
            outer[z] = checked(outer.get(z, 0) + fix4_product(cnt, k))

    def multiply_top(k):
        top = levels.setdefault(0, {})
        for z in list(top):
            top[z] = fix4_product(top[z], k)

    scan(text, False, add, close, multiply_top)
    totals = {}
    for d in sorted(levels):
        for z, cnt in levels[d].items():
            totals[z] = checked(totals.get(z, 0) + cnt)
    return totals


def fixed_text(raw, sep="."):
    sign = "-" if raw < 0 else ""
    whole, frac = divmod(abs(raw), SCALE)
    frac_text = f"{frac:04d}".rstrip("0")
    return sign + str(whole) + (sep + frac_text if frac_text else "")


def molar_mass_text(text, sep="."):
    """What txtMA shows after "Calculer"."""
    try:
        return fixed_text(molar_mass_raw(text), sep)
    except Overflow:
        return OVERFLOW_TEXT


def composition_shares_raw(text):
    """Mass share of each atomic number and their total; raises Overflow."""
    totals = atom_counts_raw(text)
    shares = {}
    for z in range(1, 104):
        shares[z] = fix4_product(totals.get(z, 0), MASS_BY_Z[z])
    total = 0
    for z in range(1, 104):
        total = checked(total + shares[z])
    return shares, total


def composition_overflows(text):
    try:
        composition_shares_raw(text)
    except Overflow:
        return True
    return False


def composition_texts(text, sep="."):
    """103 percentage texts, or None when the labels stay as they were."""
    try:
        shares, total = composition_shares_raw(text)
    except Overflow:
        return None
    if total == 0:
        return None
    out = []
    denominator = float(Decimal(total) / SCALE)
    for z in range(1, 104):
        hundred = shares[z] * 100  # exact
        numerator = float(Decimal(hundred) / SCALE)
        ratio = numerator / denominator
        p = int((Decimal(ratio) * SCALE).quantize(Decimal(1), rounding=ROUND_HALF_UP))
        out.append(fixed_text(p, sep))
    return out


# How the formula was read, as the small label under "Calculer" tells it.
SEPARATOR_MARK = "\ue000"  # stands for the regional decimal separator inside a count
MAX_IGNORED = 24
BLANKS = " \t\n\r"
SUBSCRIPTS = {str(d): chr(0x2080 + d) for d in range(10)}


def reading_text(text, with_groups):
    """Caption of the reading label; "" when a count or sum overflows."""
    levels = {}
    seen = set()
    ignored = []
    truncated = [False]

    def keep(item):
        if len(ignored) >= MAX_IGNORED:
            truncated[0] = True
        else:
            ignored.append(item)

    depth = 0
    i = 0
    n = len(text)
    try:
        while i < n:
            c = text[i]
            if c == "(":
                depth += 1
                i += 1
            elif c == ")":
                k, i = read_count(text, i + 1)
                inner = levels.pop(depth, {}) if depth >= 1 else None
                if depth >= 1:
                    outer = levels.setdefault(depth - 1, {})
                    for sym, cnt in inner.items():
                        outer[sym] = checked(outer.get(sym, 0) + fix4_product(cnt, k))
                    depth -= 1
                else:
                    top = levels.setdefault(0, {})
                    for sym in list(top):
                        top[sym] = fix4_product(top[sym], k)
            elif "A" <= c <= "Z" and recognise(text, i, with_groups) is not None:
                sym, length = recognise(text, i, with_groups)
                start = i
                k, i = read_count(text, i + length)
                if sym is None:
                    keep(text[start:i])
                else:
                    lvl = levels.setdefault(depth, {})
                    lvl[sym] = checked(lvl.get(sym, 0) + k)
                    seen.add(sym)
            else:
                if c not in BLANKS:
                    keep(c)
                i += 1
        totals = {}
        for d in sorted(levels):
            for sym, cnt in levels[d].items():
                totals[sym] = checked(totals.get(sym, 0) + cnt)
    except Overflow:
        return ""
    elements = sorted(s for s in seen if s in ELEMENTS)
    groups = sorted(s for s in seen if s in GROUPS)
    if "C" in seen and totals.get("C", 0) != 0:
        first = ["C"] + (["H"] if "H" in seen else [])
        elements = first + [s for s in elements if s not in ("C", "H")]
    items = []
    for sym in elements + groups:
        cnt = totals.get(sym, 0)
        if cnt == SCALE:
            items.append(sym)
        else:
            count_text = fixed_text(cnt, SEPARATOR_MARK)
            items.append(sym + "".join(SUBSCRIPTS.get(ch, ch) for ch in count_text))
    if truncated[0]:
        ignored.append("…")
    if not items and not ignored:
        return "Lu : rien"
    out = "Lu :"
    if items:
        out += " " + " ".join(items)
    if ignored:
        out += " — ignorés : " + " ".join(ignored)
    return out
