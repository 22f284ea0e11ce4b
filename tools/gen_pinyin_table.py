#!/usr/bin/env python3
"""Writes store/PinyinReadingTableData.inc: the initial parts of the pinyin readings of the
6763 GB2312 Chinese characters, taken from Unicode's Unihan readings.

Each character gets up to three readings: its kMandarin reading first, then further readings
from kHanyuPinyin and then kXHC1983 that differ from those taken (tone marks ignored). A reading
keeps only its initial part: the initial consonant, or the whole syllable when the syllable
starts with a, o or e. A reading whose initial part is none of the allowed ones is left out.

Usage: python3 tools/gen_pinyin_table.py [Unihan_Readings.txt.bz2] > store/PinyinReadingTableData.inc
"""

import bz2
import re
import sys
import unicodedata

DEFAULT_SOURCE = "/usr/share/unicode/Unihan_Readings.txt.bz2"
FIELDS = ("kMandarin", "kHanyuPinyin", "kXHC1983")
MAX_READINGS = 3

INITIALS = ("zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h", "j", "q",
            "x", "r", "z", "c", "s", "y", "w")
VOWEL_SYLLABLES = ("a", "o", "e", "ai", "ei", "ao", "ou", "an", "en", "ang", "eng", "er")
PARTS = INITIALS + VOWEL_SYLLABLES
# Longest initials first, so that "zh" wins over "z".
INITIALS_BY_LENGTH = sorted(INITIALS, key=len, reverse=True)

FIRST_LEAD, LAST_LEAD = 0xB0, 0xF7
FIRST_TRAIL, LAST_TRAIL = 0xA1, 0xFE
ROW_SIZE = LAST_TRAIL - FIRST_TRAIL + 1
ENTRIES_PER_LINE = 10


def plain_syllable(reading):
    """The reading in plain lower-case ASCII: tone marks dropped, ü written v."""
    decomposed = unicodedata.normalize("NFD", reading.strip().lower())
    decomposed = decomposed.replace("u\u0308", "v")
    plain = "".join(c for c in decomposed if not unicodedata.combining(c))
    if not re.fullmatch(r"[a-z]+", plain):
        raise SystemExit(f"unexpected reading {reading!r}")
    return plain


def initial_part(syllable):
    """The initial part of a plain syllable, or None when it has none of the allowed ones."""
    for initial in INITIALS_BY_LENGTH:
        if syllable.startswith(initial):
            return initial
    if syllable in VOWEL_SYLLABLES:
        return syllable
    return None


def field_readings(field, value):
    """The readings of one field value, in the order the field lists them."""
    if field == "kMandarin":
        # A second value is the Taiwan reading; the first is the mainland one.
        return value.split()[:1]
    readings = []
    for entry in value.split():
        # "location:reading,reading" with one or more locations per value.
        readings.extend(entry.rsplit(":", 1)[-1].split(","))
    return readings


def load_readings(path):
    fields = {}
    with bz2.open(path, "rt", encoding="utf-8") as source:
        for line in source:
            if line.startswith("#") or not line.strip():
                continue
            code_point, field, value = line.rstrip("\n").split("\t", 2)
            if field in FIELDS:
                fields.setdefault(int(code_point[2:], 16), {})[field] = value
    return fields


def unicode_version(path):
    with bz2.open(path, "rt", encoding="utf-8") as source:
        for line in source:
            if not line.startswith("#"):
                break
            match = re.match(r"#\s*Unicode version:\s*(\S+)", line)
            if match:
                return match.group(1)
    return "unknown"


def character_parts(fields, skipped):
    """Initial parts of up to three distinct readings of one character."""
    taken = []
    parts = []
    for field in FIELDS:
        for reading in field_readings(field, fields.get(field, "")):
            syllable = plain_syllable(reading)
            if syllable in taken:
                continue
            part = initial_part(syllable)
            if part is None:
                skipped.append(syllable)
                continue
            taken.append(syllable)
            parts.append(part)
            if len(parts) == MAX_READINGS:
                return parts
    return parts


def build_table(readings):
    """A list over every code of the block: (character or None, list of initial parts)."""
    table = []
    missing = []
    for lead in range(FIRST_LEAD, LAST_LEAD + 1):
        for trail in range(FIRST_TRAIL, LAST_TRAIL + 1):
            try:
                character = bytes([lead, trail]).decode("gb2312")
            except UnicodeDecodeError:
                table.append((None, []))
                continue
            skipped = []
            parts = character_parts(readings.get(ord(character), {}), skipped)
            if not parts:
                missing.append(f"{lead:02X}{trail:02X} {character}")
            if skipped:
                print(f"{lead:02X}{trail:02X} {character}: left out {' '.join(skipped)}",
                      file=sys.stderr)
            table.append((character, parts))
    characters = sum(1 for character, _ in table if character is not None)
    if characters != 6763:
        raise SystemExit(f"expected 6763 GB2312 Chinese characters, decoded {characters}")
    if missing:
        raise SystemExit("characters without a usable reading: " + ", ".join(missing))
    return table


def write_table(table, source_path, version, out):
    index = {part: number for number, part in enumerate(PARTS, start=1)}
    out.write(f"// Generated by tools/gen_pinyin_table.py from {source_path}\n")
    out.write(f"// (Unicode {version}, Debian package unicode-data). Do not edit; regenerate with\n")
    out.write("//   python3 tools/gen_pinyin_table.py > store/PinyinReadingTableData.inc\n")
    out.write("//\n")
    out.write("// kInitialParts lists the initial parts a reading can have. kReadingParts has one entry\n")
    out.write("// per code of the GB2312 Chinese block, at (b1 - 0xB0) * 94 + (b2 - 0xA1): the numbers\n")
    out.write("// of the initial parts of up to three readings, counted from 1 in kInitialParts, 0 where\n")
    out.write("// there is no further reading. The comment after each line shows its characters.\n\n")
    out.write(f"constexpr std::array<std::string_view, {len(PARTS)}> kInitialParts = {{\n")
    for start in range(0, len(PARTS), 12):
        out.write("    " + " ".join(f'"{part}",' for part in PARTS[start:start + 12]) + "\n")
    out.write("};\n\n")
    out.write(f"constexpr std::array<std::array<std::uint8_t, {MAX_READINGS}>, "
              f"{len(table)}> kReadingParts = {{{{\n")
    for row_start in range(0, len(table), ROW_SIZE):
        out.write(f"    // 0x{FIRST_LEAD + row_start // ROW_SIZE:02X}\n")
        row = table[row_start:row_start + ROW_SIZE]
        for start in range(0, len(row), ENTRIES_PER_LINE):
            chunk = row[start:start + ENTRIES_PER_LINE]
            entries = []
            for _, parts in chunk:
                numbers = [index[part] for part in parts] + [0] * (MAX_READINGS - len(parts))
                entries.append("{" + ",".join(str(n) for n in numbers) + "}")
            characters = "".join(character or "\u3000" for character, _ in chunk)
            out.write("    " + ", ".join(entries) + ",  // " + characters + "\n")
    out.write("}};\n")


def main():
    source_path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_SOURCE
    table = build_table(load_readings(source_path))
    counts = {}
    for character, parts in table:
        if character is not None:
            counts[len(parts)] = counts.get(len(parts), 0) + 1
    print("characters by number of readings: " +
          ", ".join(f"{n}: {counts[n]}" for n in sorted(counts)), file=sys.stderr)
    sys.stdout.reconfigure(encoding="utf-8", newline="\n")
    write_table(table, source_path, unicode_version(source_path), sys.stdout)


if __name__ == "__main__":
    main()
