#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes formula/tests/data/formula_cases.txt: formulas of real compounds and
awkward inputs with what both calculator windows must show for them.

Usage: make_cases.py [output path]

Line format (UTF-8, one case a line, fields separated by a tab):
    formula <TAB> molar-mass text <TAB> composition <TAB> reading <TAB> reading
The formula escapes "\\\\", "\\t", "\\n", "\\uXXXX", "\\UXXXXXXXX" and
"\\{N|text}" (text repeated N times; text holds no "}" nor "\\").
The composition is "=" when the 103 labels keep their previous captions,
otherwise the captions that are not "0", as "index:text" separated by spaces.
The two readings are the captions of lblLecture in the molar-mass and the
composition window, escaped like the formula (when the labels keep their captions,
the composition window says why first); U+E000 stands for the decimal
separator of a count there.
Texts use "." as the decimal separator; a French window shows ",".
Cases are played in file order: "=" refers to the line before.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import formula_rules as fr  # noqa: E402


def raw(text):
    return fr.raw_of(text)


def sum_raw(*terms):
    return sum(terms)


def p(a, b):
    return fr.fix4_product(a, b)


M = {s: fr.MASS_RAW[s] for s in fr.MASS_RAW}
ONE = fr.SCALE


def hand_checks():
    """Worked by hand from the mass table: the reference must agree."""
    H, O, C, N, S = M["H"], M["O"], M["C"], M["N"], M["S"]
    cases = {
        "H2O": 2 * H + O,
        "NaCl": M["Na"] + M["Cl"],
        "C12H22O11": 12 * C + 22 * H + 11 * O,
        "Fe2(SO4)3": 2 * M["Fe"] + 3 * (S + 4 * O),
        "Ca(OH)2": M["Ca"] + 2 * (O + H),
        "C60": 60 * C,
        "C21H30O2": 21 * C + 30 * H + 2 * O,
        "(H2O)11Na": 11 * (2 * H + O) + M["Na"],
        "K4(Fe(CN)6)": 4 * M["K"] + M["Fe"] + 6 * (C + N),
        "(C(H)2(O)3)4": 4 * (C + 2 * H + 3 * O),
        "(CH3)2(CH2)3(OH)2": 2 * (C + 3 * H) + 3 * (C + 2 * H) + 2 * (O + H),
        "C2.5": p(C, raw("2.5")),
        "O.5": p(O, raw("0.5")),
        "C.5H2": p(C, raw("0.5")) + 2 * H,
        "CuSO4.5H2O": M["Cu"] + S + p(O, raw("4.5")) + 2 * H + O,
        "H0": 0,
        "H.": 0,
        "2H2O": 2 * H + O,
        "H02O": 2 * H + O,
        "H 2O": H + O,
        "h2o": 0,
        "": 0,
        "XH2O": O,
        "MeOH": M["Me"] + O + H,
        "EtOH": M["Et"] + O + H,
        "PhCOOH": M["Ph"] + C + 2 * O + H,
        "H)2": 2 * H,
        "(OH": O + H,
        "Co": M["Co"],
        "CO": C + O,
        "co": 0,
        "Cx": C,
        "AxH": H,
        "AHx": 0,
        "Uu": M["U"],
        "C1.2.3": p(C, raw("1.2")),
        "H007": 7 * H,
    }
    for formula, expected in cases.items():
        got = fr.molar_mass_raw(formula)
        assert got == expected, (formula, got, expected)
    counts = {
        "Ca(OH)2": {20: ONE, 8: 2 * ONE, 1: 2 * ONE},
        "CuSO4(H2O)5": {29: ONE, 16: ONE, 8: 9 * ONE, 1: 10 * ONE},
        "C6H12O6": {6: 6 * ONE, 1: 12 * ONE, 8: 6 * ONE},
        "MeOH": {8: ONE, 1: ONE},
        "PhOH": {15: ONE, 8: ONE, 1: ONE},
        "EtOH": {8: ONE, 1: ONE},
    }
    for formula, expected in counts.items():
        got = fr.atom_counts_raw(formula)
        got = {z: c for z, c in got.items() if c}
        assert got == expected, (formula, got, expected)
    # Water by hand: 100 * 2.0158 / 18.0152 = 11.18944..., 100 * 15.9994 / 18.0152 = 88.81056...
    texts = fr.composition_texts("H2O")
    assert texts[0] == "11.1894" and texts[7] == "88.8106", texts[:8]


REAL = """
H2O H2O2 NaCl KCl CaCl2 MgCl2 AlCl3 FeCl3 FeCl2 CuCl2 ZnCl2 NH4Cl NaOH KOH Ca(OH)2 Mg(OH)2 Al(OH)3
Fe(OH)3 Ba(OH)2 LiOH H2SO4 HNO3 H3PO4 HCl HBr HI HF HClO4 H2CO3 CH3COOH HCOOH H2C2O4 Na2CO3 NaHCO3
K2CO3 CaCO3 MgCO3 BaCO3 Li2CO3 Na2SO4 K2SO4 CaSO4 MgSO4 CuSO4 ZnSO4 FeSO4 Fe2(SO4)3 Al2(SO4)3
(NH4)2SO4 NH4NO3 KNO3 NaNO3 AgNO3 Pb(NO3)2 Cu(NO3)2 Ca(NO3)2 Mg(NO3)2 Ba(NO3)2 Ca3(PO4)2 Na3PO4
K3PO4 (NH4)3PO4 NH4H2PO4 (NH4)2HPO4 KMnO4 K2Cr2O7 K2CrO4 Na2Cr2O7 KClO3 NaClO NaClO3 KBrO3 KIO3
Na2S2O3 Na2S2O5 Na2SO3 NaHSO4 NaHSO3 K4Fe(CN)6 K3Fe(CN)6 K4(Fe(CN)6) K3(Fe(CN)6) Fe4(Fe(CN)6)3
KAl(SO4)2(H2O)12 CuSO4(H2O)5 CuSO4.5H2O MgSO4(H2O)7 Na2CO3(H2O)10 CaSO4(H2O)2 FeSO4(H2O)7
CoCl2(H2O)6 NiSO4(H2O)6 Na2B4O7(H2O)10 BaCl2(H2O)2 (NH4)2Fe(SO4)2(H2O)6 Ni(NH3)6Cl2 Co(NH3)6Cl3
Cu(NH3)4SO4 Ag(NH3)2Cl [Cu(NH3)4]SO4 K2[PtCl6] Na[Al(OH)4] CO2 CO SO2 SO3 NO NO2 N2O N2O4 N2O5
P4O10 P2O5 SiO2 Al2O3 Fe2O3 Fe3O4 FeO CuO Cu2O ZnO MgO CaO BaO Na2O K2O Li2O TiO2 MnO2 PbO2 Cr2O3
V2O5 WO3 MoO3 UO2 U3O8 ThO2 ZrO2 HfO2 CeO2 Nd2O3 Gd2O3 Yb2O3 Lu2O3 Er2O3 Dy2O3 Ho2O3 Tm2O3 Tb4O7
Eu2O3 Sm2O3 Pr6O11 La2O3 Y2O3 Sc2O3 Ga2O3 In2O3 Tl2O3 GeO2 SnO2 Sb2O3 Bi2O3 TeO2 SeO2 As2O3 Re2O7
OsO4 RuO4 IrO2 Rh2O3 PdO PtO2 Au2O3 Ag2O HgO CdO BeO B2O3 Rb2O Cs2O SrO RaCl2 AcCl3 PaCl5 NpO2
PuO2 AmO2 CmO2 BkO2 CfO2 EsCl3 FmCl3 MdCl3 NoCl2 LrCl3 XeF4 XeF6 XeO3 KrF2 RnF2 NaBH4 LiAlH4 CaH2
NaH LiH BH3 B2H6 SiH4 GeH4 PH3 AsH3 SbH3 H2S H2Se H2Te NH3 N2H4 NH2OH CH4 C2H6 C3H8 C4H10 C8H18
C2H4 C2H2 C6H6 C7H8 C10H8 C14H10 C6H12O6 C12H22O11 C2H5OH CH3OH C3H7OH (CH3)2CO CH3CHO HCHO
C6H5OH C6H5COOH C6H5NH2 C6H5NO2 C6H5CH3 C6H4(CH3)2 C6H3(NO2)3CH3 C3H5(NO3)3 C8H10N4O2 C9H8O4
C10H14N2 C17H19NO3 C21H30O2 C20H25N3O C27H46O C55H72MgN4O5 C60 C70 C2H5Br CH2Cl2 CHCl3 CCl4
CF2Cl2 C2F4 CH3I C2H4O2 C3H6O3 C4H4O4 C6H8O7 C6H8O6 C8H9NO2 C13H18O2 C16H18N2O4S C22H30N6O4S
(CH3)3COH (CH3)2CHOH CH3(CH2)16COOH (C2H5)2O (CH3CO)2O (CH3)4N(OH) (C4H9)4NBr C5H5N C4H4S C4H4O
C4H5N CH3CN HCN NaCN KSCN NH4SCN (NH2)2CO CO(NH2)2 C(NH2)3Cl MeOH EtOH PhOH PhCOOH PhNH2 PhMe
Me2CO Et2O MeCOOEt EtOAc PhCH2OH Ph3P Ph3PO Me3SiCl Et3N Me4Sn Et4Pb PhMgBr MeLi EtMgBr Ph2CO
MeI EtI PhBr Me2SO Me3Al Et3Al (Me3Si)2O PhCl Ph2 PhCN MeCN EtCN PhNO2 PhSO3H MePh EtPh PhEt
CaF2 Ca5(PO4)3(OH) Ca5(PO4)3F Mg3Si4O10(OH)2 Al2Si2O5(OH)4 KAlSi3O8 NaAlSi3O8 CaAl2Si2O8 Mg2SiO4
Fe2SiO4 ZrSiO4 Be3Al2(SiO3)6 Al2SiO5 CaMg(CO3)2 FeS2 PbS ZnS HgS Cu2S CuFeS2 MoS2 Sb2S3 As2S3
Cu2(OH)2CO3 Cu3(CO3)2(OH)2 BaSO4 SrSO4 CaWO4 FeTiO3 FeCr2O4 MgAl2O4 Al2O3(H2O) NaAlF6 Na3AlF6
KMgCl3(H2O)6 KCl.MgCl2.6H2O Pb3O4 Fe0.95O TiO1.9 YBa2Cu3O7 La0.7Sr0.3MnO3 Bi2Sr2CaCu2O8 Nb3Sn
Li4Ti5O12 LiFePO4 LiCoO2 LiMn2O4 Ni(CO)4 Fe(CO)5 Cr(CO)6 Fe(C5H5)2 Mn2(CO)10 Co2(CO)8 RhCl(PPh3)3
Pd(PPh3)4 [Ru(bpy)3]Cl2 Pt(NH3)2Cl2 Gd(NO3)3 ErCl3 TmF3 HoI3 DyBr3 TbCl3 EuCl3 SmI2 PmCl3 NdFeB
Nd2Fe14B SmCo5 TaC WC TiN ZrB2 HfC BN Si3N4 SiC GaAs InP GaN AlN CdTe CdSe ZnSe PbTe Bi2Te3 In2Se3
CsPbI3 MAPbI3 CH3NH3PbI3 Cs2AgBiBr6 RbAg4I5 He Ne Ar Kr Xe Rn H2 D2O T2O N2 O2 O3 F2 Cl2 Br2 I2 S8 P4
""".split()

ADVERSARIAL = [
    "", " ", "   ", "h2o", "co", "Co", "CO", "cO", "CuSO4.5H2O", "CuSO4..5H2O", "CuSO4.5.5H2O", "H.",
    "H..", "H.5.5", "H1.2.3", ".", "..5", "H.00005", "H.00004", "H.00015", "O.00005", "C0.00005",
    "H0.0001", "H0", "H00", "H000.000", "O0.5", "O.5", "C.5H2", "C2.5", "H1.23456789", "C3.14159265",
    "2H2O", "22H2O", "0.5H2O", "H02O", "H007", "H 2O", "H2 O", "H\t2O", "H2O ", " H2O", "H 2 O", "Na Cl",
    "XH2O", "AxH", "Ax2H", "Ax", "A", "D", "E", "G", "L", "M", "R", "T", "X", "Z", "J", "Q", "JH", "QH2",
    "J2", "Jo", "Qu", "B", "C", "F", "H", "I", "K", "N", "O", "P", "S", "Y", "U", "V", "W", "Uu", "Vv2",
    "Wo", "W2o", "Cx", "Cx2", "Hx2", "Bz", "Yz", "Yb", "YB", "Zn", "ZN", "Zr", "Zx", "Tx", "Ms", "Me",
    "Et", "Ph", "Mee", "Ett", "Phh", "Ph2", "Me3", "(Me)3", "Es", "Eu", "Et2O", "Md", "Mt", "Ds", "Rg",
    "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og", "Uue", "Hs", "Sg", "Bh", "Db", "Rf", "Pu", "Ph3P",
    "PhP", "PH", "Pq", "(", ")", "()", "(()", "())", ")(", "((", "))", "(H", "(OH", "H)", "H)2", ")2H",
    "H2O)2", "(H2O", "((H2O)2", "(H2O))2", "H)2)3", "((H)2)3", "(((H)2)3)4", "(H(O(H)2)2)2", "(H)0",
    "(H)0.5", "(H).5", "(H).", "(H)1.2.3", "Ca(OH)2)3", "Ca)2(OH)2", "(Ca(OH)2", "((((((((((H))))))))))2",
    "(()())H2", "(H2O)(H2O)", "(H2O)(", "(H2O)()", "H2O()", "H2O)", "H2O)0", "H2O)1.5", "H2O).5)2",
    "(X)2H", "X(H)2", "A(H)2", "A)H", "X)2", "Ax)2", "(Ax)2H", "A(", "A((H)2)3", "H[2]O", "[Cu(NH3)4]SO4",
    "{H2O}2", "H2O*5", "H2O·5H2O", "CuSO4·5H2O", "Fe+3", "Fe3+", "SO4-2", "SO4^2-", "13C", "C13", "H-2",
    "H+", "H_2O", "H₂O", "C₆H₁₂O₆", "Ｈ2O", "H２O", "НCl", "Ηe", "Éthanol", "Ça", "Öl", "Aé", "Aé2H",
    "Cé", "Hé2", "H😀2O", "A😀H", "😀", "H2O😀", "é", "ß", "Œ", "ĳ", "H\u00a02O", "H2O,5", "H2,5O",
    "C1,5", "C1e3", "C1E3", "C1e-3", "H-1", "H+2", "H/2", "H2O/2", "H2O;NaCl", "H2O, NaCl", "NaCl!",
    "?", "#$%&'*+,-./:;<=>?@", "\\", "\"H2O\"", "'H2O'", "`H`", "~H~", "H\nO", "H\r\nO", "H\x00O",
    "H\x7fO", "hE", "HE", "he", "He", "NaCL", "nacl", "NACL", "FE", "fe", "Fe", "fE", "mg", "Mg", "MG",
    "H12345", "C1234567890", "C12345678901", "H999999999999", "C76000000000000", "C76800000000000",
    "C76790000000000", "Lr3547450000000", "Lr3547460000000", "H915098999999999", "H99999999999999999999",
    "H1000000000000000", "H922337203685477", "H922337203685478", "H922337203685477.5807",
    "H922337203685477.5808", "(H999999999999)1000", "(H100000000000)9000", "(H100000000000)10000",
    "H2)99999999999999", "Ax99999999999999999999", "Ax922337203685478", ")99999999999999999999",
    "J99999999999999999999", "99999999999999999999H", "H0.99999999999999999999", "H0.00004999999999",
    "H0.000049999999999999999999", "H00000000000000000000000000001", "H1.00000000000000000000001",
    "C1000000000000", "C92233720368", "C9223372036854", "(C1000000000)1000", "O1e20", "C..",
    "C.5.5.5", "C5..5", "C.", "C.0", "C0.", "C00.50", "(C).5", ")", ")0", "H)0", "H)0O", "(H)0O",
    # Percentages whose exact value is a half of a ten-thousandth: the double quotient
    # lies below, above or on the half.
    "C.0001O2", "C.00005O2", "H.0001O.1", "H.0005Cu.001", "C.0003U.0002", "H.0001Cu.0002",
    "MeOH", "Me2O", "Me3N", "PhMe", "PhPh", "EtEt", "MePhEt", "(Et)2(Me)3(Ph)4", "Et(Ph(Me)2)3",
]

LONG = [
    ("\\{40000|H}", "H" * 40000),
    ("\\{20000|(}H\\{20000|)}", "(" * 20000 + "H" + ")" * 20000),
    ("\\{3000|(}H\\{3000|)1}", "(" * 3000 + "H" + ")1" * 3000),
    ("\\{50|(}H\\{50|)2}", "(" * 50 + "H" + ")2" * 50),
    ("\\{40|(}H\\{40|)2}", "(" * 40 + "H" + ")2" * 40),
    ("\\{10000|CH2}", "CH2" * 10000),
    ("\\{12000|C6H12O6.}", "C6H12O6." * 12000),
    ("\\{33000|x}H", "x" * 33000 + "H"),
    ("\\{5000|(H2O)}", "(H2O)" * 5000),
    ("\\{5000|(}\\{5000|)}", "(" * 5000 + ")" * 5000),
    ("\\{40000|A}", "A" * 40000),
    ("\\{3|(}H\\{3|)0.5}", "(" * 3 + "H" + ")0.5" * 3),
    ("\\{30|(}H\\{30|)0.5}", "(" * 30 + "H" + ")0.5" * 30),
]


def escape(text):
    out = []
    for ch in text:
        o = ord(ch)
        if ch == "\\":
            out.append("\\\\")
        elif ch == "\t":
            out.append("\\t")
        elif ch == "\n":
            out.append("\\n")
        elif o < 0x20 or 0x7F <= o < 0xA0:
            out.append(f"\\u{o:04X}")
        elif o > 0xFFFF:
            out.append(f"\\U{o:08X}")
        else:
            out.append(ch)
    return "".join(out)


def composition_field(texts):
    if texts is None:
        return "="
    parts = [f"{i}:{t}" for i, t in enumerate(texts) if t != "0"]
    return " ".join(parts) if parts else "-"


def composition_notice(overflow, shown, reading):
    """The composition window's reading line when its labels keep their captions: it
    says why, and that the percentages on screen belong to an earlier formula."""
    line = OVERFLOW_NOTICE if overflow else NO_MASS_NOTICE
    line += OLD_PERCENTAGES if shown else "."
    return f"{line} {reading}" if reading else line


OVERFLOW_NOTICE = "Dépassement de capacité"
NO_MASS_NOTICE = "Aucune masse reconnue"
OLD_PERCENTAGES = " : les pourcentages affichés sont ceux de la formule précédente."


def main():
    hand_checks()
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "formula", "tests", "data",
        "formula_cases.txt")
    rows = []
    seen = set()
    shown = False  # the composition labels hold the percentages of an earlier line
    cases = [(escape(f), f) for f in REAL + ADVERSARIAL] + LONG
    for encoded, formula in cases:
        if encoded in seen:
            continue
        seen.add(encoded)
        composition = fr.composition_texts(formula)
        reading = fr.reading_text(formula, False)
        if composition is None:
            reading = composition_notice(fr.composition_overflows(formula), shown, reading)
        shown = shown or composition is not None
        rows.append(f"{encoded}\t{fr.molar_mass_text(formula)}\t"
                    f"{composition_field(composition)}\t"
                    f"{escape(fr.reading_text(formula, True))}\t"
                    f"{escape(reading)}")
    with open(out_path, "w", encoding="utf-8", newline="\n") as f:
        f.write("# formula\tmolar mass\tcomposition (index:text, = unchanged)\treading (molar mass)"
                "\treading (composition); see tools/formula_reference/make_cases.py\n")
        for row in rows:
            f.write(row + "\n")
    print(f"{len(rows)} cases written to {out_path}")


if __name__ == "__main__":
    main()
