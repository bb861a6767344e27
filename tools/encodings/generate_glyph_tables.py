#!/usr/bin/env python3
"""Generates Foundation/Encodings/GGlyphData.cpp, the constant glyph and code tables of the encodings.

Sources (Debian packages, see scripts/setup):
  libgs10-common  Resource/Init/gs_agl.ps      the Adobe Glyph List 2.0, single-code entries
                  Resource/Decoding/Unicode    the ITC Zapf Dingbats glyph list (its ZDGL2 column)
                  Resource/Init/gs_*_e.ps      the StandardEncoding, ISOLatin1Encoding, MacRomanEncoding,
                                               WinAnsiEncoding, PDFDocEncoding, MacExpertEncoding and
                                               DingbatsEncoding vectors
  unicode-data    UnicodeData.txt              character names and compatibility decompositions

The script checks every count the encodings rely on and fails when a source disagrees.

Usage: generate_glyph_tables.py [--output FILE] [--check]
  --check  compare with the committed output instead of writing it (exit 1 when it differs)
"""

import argparse
import glob
import os
import re
import sys

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_OUTPUT = os.path.join(REPO, "Foundation", "Encodings", "GGlyphData.cpp")
UNICODE_DATA = "/usr/share/unicode/UnicodeData.txt"

# The parenthesis ornaments a85..a96, a205, a206: older glyph lists gave them private-use values without
# a character name, so they are not part of the named dingbats.
ORNAMENTS_WITHOUT_NAME = range(0x2768, 0x2776)


class DataError(Exception):
    pass


def expect(what, actual, wanted):
    if actual != wanted:
        raise DataError(f"{what}: found {actual}, expected {wanted}")


def ghostscript_resource_dir():
    found = sorted(glob.glob("/usr/share/ghostscript/*/Resource"))
    if not found:
        raise DataError("Ghostscript resources not found: install libgs10-common (scripts/setup)")
    return found[-1]


def read_text(path):
    with open(path, encoding="latin-1") as f:
        return f.read()


def strip_ps_comments(text):
    return "\n".join(line.split("%", 1)[0] for line in text.splitlines())


# --- PostScript encoding vectors ---------------------------------------------------------------

def read_encoding(resources, file_name, encoding_name, known):
    """Evaluates the small PostScript subset the vectors are written in: literal names and
    'OtherEncoding start count getinterval aload pop'."""
    tokens = strip_ps_comments(read_text(os.path.join(resources, "Init", file_name))).split()
    start = tokens.index("/" + encoding_name) + 1
    names = []
    i = start
    while len(names) < 256:
        tok = tokens[i]
        if tok.startswith("/"):
            names.append(tok[1:])
            i += 1
        elif tok in known and tokens[i + 3:i + 6] == ["getinterval", "aload", "pop"]:
            first, count = int(tokens[i + 1]), int(tokens[i + 2])
            names.extend(known[tok][first:first + count])
            i += 6
        else:
            raise DataError(f"{file_name}: unexpected token {tok!r} after {len(names)} codes")
    expect(f"{encoding_name} size", len(names), 256)
    return names


def read_encodings(resources):
    known = {}
    for file_name, name in [("gs_std_e.ps", "StandardEncoding"), ("gs_il1_e.ps", "ISOLatin1Encoding"),
                            ("gs_mro_e.ps", "MacRomanEncoding"), ("gs_wan_e.ps", "WinAnsiEncoding"),
                            ("gs_pdf_e.ps", "PDFDocEncoding"), ("gs_mex_e.ps", "MacExpertEncoding"),
                            ("gs_dbt_e.ps", "DingbatsEncoding")]:
        known[name] = read_encoding(resources, file_name, name, known)
    return known


# --- glyph list ----------------------------------------------------------------------------------

def read_adobe_glyph_list(resources):
    text = strip_ps_comments(read_text(os.path.join(resources, "Init", "gs_agl.ps")))
    body = text.split("/AdobeGlyphList mark", 1)[1].split(".dicttomark", 1)[0]
    pairs = [(name, int(value, 16)) for name, value in re.findall(r"/(\S+)\s+16#([0-9A-Fa-f]+)", body)]
    names = [n for n, _ in pairs]
    expect("Adobe glyph list order", names, sorted(names))
    return pairs


def read_unicode_data():
    names, compat = {}, []
    with open(UNICODE_DATA, encoding="utf-8") as f:
        for line in f:
            fields = line.split(";")
            code = int(fields[0], 16)
            if fields[1].startswith("<"):
                continue
            names[code] = fields[1]
            decomposition = fields[5].split()
            if code <= 0xFFFF and len(decomposition) == 2 and decomposition[0] == "<compat>":
                compat.append((code, int(decomposition[1], 16)))
    return names, compat


def read_dingbat_values(resources):
    """Name to Unicode value from the ZDGL2 column of Ghostscript's Unicode decoding table, whose
    columns are separated by exactly two blanks."""
    values = {}
    for line in read_text(os.path.join(resources, "Decoding", "Unicode")).splitlines():
        m = re.match(r"16#([0-9A-Fa-f]{4})(.*)$", line)
        if not m:
            continue
        columns = m.group(2).split("  ")
        # columns[0] is the padding after the value; then AGLFN, AGLv2, ZDGL2, R9887.
        if len(columns) > 3:
            for name in columns[3].split():
                values[name] = int(m.group(1), 16)
    expect("Zapf Dingbats glyph list size", len(values), 201)
    return values


def dingbat_pairs(encodings, dingbat_values, unicode_names):
    pairs = []
    for name in encodings["DingbatsEncoding"]:
        if name in (".notdef", "space"):
            continue
        value = dingbat_values[name]
        if value in ORNAMENTS_WITHOUT_NAME:
            continue
        pairs.append((unicode_names[value], value))
        pairs.append((name, value))
    expect("named dingbats", len(pairs) // 2, 187)
    return pairs


def is_dingbat_style(name):
    m = re.match(r"a(\d+)", name)
    return bool(m) and name[1:] == str(int(m.group(1)))


def check_glyph_list(glyph_list):
    names = [n for n, _ in glyph_list]
    expect("duplicate glyph names", len(names) - len(set(names)), 0)
    by_value = {}
    for name, value in glyph_list:
        by_value.setdefault(value, []).append(name)
    multi = [v for v, n in by_value.items() if len(n) > 1]
    expect("values with several names", len(multi), 555)
    expect("most names of one value", max(len(by_value[v]) for v in multi), 17)


# --- Latin and expert tables ---------------------------------------------------------------------

def latin_glyph_table(encodings):
    """Rows (name, Standard, MacRoman, WinAnsi, PDFDoc) of the Latin character set; the second codes
    of space and hyphen become two extra rows. WinAnsi's unused codes carry 'bullet' in the vector;
    only 0x95 is the real bullet."""
    columns = ["StandardEncoding", "MacRomanEncoding", "WinAnsiEncoding", "PDFDocEncoding"]
    codes = {}
    second = {}
    for col, enc in enumerate(columns):
        for code, name in enumerate(encodings[enc]):
            if name == ".notdef" or (enc == "WinAnsiEncoding" and name == "bullet" and code != 0x95):
                continue
            row = codes.setdefault(name, [0, 0, 0, 0])
            if row[col]:
                second.setdefault(name, [0, 0, 0, 0])[col] = code
            else:
                row[col] = code
    rows = [(name,) + tuple(codes[name]) for name in sorted(codes)]
    expect("Latin table rows", len(rows), 229)
    expect("second codes", sorted(second), ["hyphen", "space"])
    rows += [("hyphen",) + tuple(second["hyphen"]), ("space",) + tuple(second["space"])]
    expect("Latin table second codes", rows[-2:], [("hyphen", 0, 0, 0xAD, 0), ("space", 0, 0xCA, 0xA0, 0)])
    for col, wanted in enumerate([149, 208, 218, 229]):
        expect(f"{columns[col]} codes", sum(1 for r in rows if r[col + 1]), wanted)
    return rows


def expert_glyph_table(encodings):
    rows = sorted((name, code) for code, name in enumerate(encodings["MacExpertEncoding"]) if name != ".notdef")
    expect("MacExpert codes", len(rows), 165)
    return [(code, name) for name, code in rows]


# --- code tables ---------------------------------------------------------------------------------

def code_table(rows, column, value_of):
    table = [0] * 256
    for row in rows:
        if row[column]:
            table[row[column]] = value_of[row[0]]
    return table


def code_tables(latin_rows, value_of):
    win = code_table(latin_rows, 3, value_of)
    for code in (0x09, 0x0A, 0x0D):
        win[code] = code
    for code in (0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D):
        win[code] = 0x2022
    expect("WinAnsi undefined codes", [c for c in range(256) if not win[c]],
           list(range(0x00, 0x09)) + [0x0B, 0x0C] + list(range(0x0E, 0x20)))

    mac = code_table(latin_rows, 2, value_of)
    for code in list(range(0x01, 0x20)) + [0x7F]:
        mac[code] = code
    expect("MacRoman undefined codes", [c for c in range(256) if not mac[c]],
           [0x00, 0xAD, 0xB0, 0xB2, 0xB3, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBD, 0xC3, 0xC5, 0xC6, 0xD7, 0xF0])

    pdf = code_table(latin_rows, 4, value_of)
    pdf[0x87] = 0x00F7
    pdf[0x8A] = 0x002D
    for code in (0x09, 0x0A, 0x0D):
        pdf[code] = code
    expect("PDFDoc undefined codes", [c for c in range(256) if not pdf[c]],
           list(range(0x00, 0x09)) + [0x0B, 0x0C] + list(range(0x0E, 0x18)) + [0x7F, 0x9F, 0xAD])
    return win, mac, pdf


# --- output --------------------------------------------------------------------------------------

def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def hex_rows(values, per_line=12):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(f"0x{v:04X}" for v in values[i:i + per_line]) + ",")
    return "\n".join(lines)


def render(glyph_list, compat, latin_rows, expert_rows, win, mac, pdf):
    out = []
    w = out.append
    w("// Generated by tools/encodings/generate_glyph_tables.py from Debian's Ghostscript resources")
    w("// (Adobe Glyph List, ITC Zapf Dingbats glyph list, PostScript encoding vectors) and")
    w("// UnicodeData.txt. Do not edit; run the script instead.")
    w("")
    w('#include "Foundation/Encodings/GGlyphData.h"')
    w("")
    w("namespace GGlyphData {")
    w("")
    w(f"const GlyphPair glyphList[{len(glyph_list)}] = {{")
    for name, value in glyph_list:
        w(f"    {{0x{value:04X}, {c_string(name)}}},")
    w("};")
    w("")
    w(f"const CompatibilityPair compatibilityPairs[{len(compat)}] = {{")
    for code, equivalent in compat:
        w(f"    {{0x{code:04X}, 0x{equivalent:04X}}},")
    w("};")
    w("")
    w(f"const LatinGlyphRow latinGlyphTable[{len(latin_rows)}] = {{")
    for name, std, mac_code, win_code, pdf_code in latin_rows:
        w(f"    {{{c_string(name)}, 0x{std:02X}, 0x{mac_code:02X}, 0x{win_code:02X}, 0x{pdf_code:02X}}},")
    w("};")
    w("")
    w(f"const ExpertGlyphRow expertGlyphTable[{len(expert_rows)}] = {{")
    for code, name in expert_rows:
        w(f"    {{0x{code:02X}, {c_string(name)}}},")
    w("};")
    for table_name, table in [("winAnsiCodeTable", win), ("macRomanCodeTable", mac), ("pdfDocCodeTable", pdf)]:
        w("")
        w(f"const unsigned short {table_name}[256] = {{")
        w(hex_rows(table))
        w("};")
    w("")
    w("} // namespace GGlyphData")
    return "\n".join(out) + "\n"


def generate():
    resources = ghostscript_resource_dir()
    encodings = read_encodings(resources)
    agl = read_adobe_glyph_list(resources)
    expect("single-code Adobe glyph list entries", len(agl), 4200)
    unicode_names, compat = read_unicode_data()
    expect("single-character compatibility decompositions", len(compat), 363)
    compat += [(0x00AD, 0x002D), (0x00A0, 0x0020)]

    glyph_list = agl + dingbat_pairs(encodings, read_dingbat_values(resources), unicode_names)
    expect("glyph list pairs", len(glyph_list), 4574)
    check_glyph_list(glyph_list)
    value_of = dict(glyph_list)

    latin_rows = latin_glyph_table(encodings)
    expert_rows = expert_glyph_table(encodings)
    missing = sorted(({r[0] for r in latin_rows} | {r[1] for r in expert_rows}) - set(value_of))
    expect("table glyph names missing from the glyph list", missing, [])
    win, mac, pdf = code_tables(latin_rows, value_of)
    return render(glyph_list, compat, latin_rows, expert_rows, win, mac, pdf)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--output", default=DEFAULT_OUTPUT)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    try:
        text = generate()
    except (DataError, OSError, KeyError, ValueError) as e:
        print(f"generate_glyph_tables: {e}", file=sys.stderr)
        return 2
    if args.check:
        with open(args.output, encoding="ascii") as f:
            if f.read() != text:
                print(f"{args.output} is out of date", file=sys.stderr)
                return 1
        return 0
    with open(args.output, "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
