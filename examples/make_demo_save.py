#!/usr/bin/env python3
"""Writes the example game's data file game/save/kmdata1.dat.

Only used to regenerate the checked-in file (the build copies it as it is):

    python3 examples/make_demo_save.py

Layout (little-endian unless said):

  offset 0, 16 bytes: header
    0..7    "KRMNSAVE"
    8..9    version, 1
    10..11  number of person records
    12..13  record length, 32
    14..15  zero
  offset 16, then every 32 bytes: one person record
    0..11   name, Shift-JIS, padded with zero bytes
    12      age
    13      leadership (統率)
    14      war (武力)
    15      intellect (知略)
    16      politics (政治)
    17      house number (1 織田家, 2 徳川家, 3 武田家)
    18..19  troops
    20..27  zero
    28..31  CRC-32/MPEG-2 of bytes 0..27 (polynomial 04C11DB7, initial
            FFFFFFFF, no final inversion), most significant byte first:
            what the programs' "mdcrc 0" and "crct 0 0 27 28" keep right

The first four persons are those of demo/records.txt (name, age, house,
troops; leadership is the demo game's ability).
"""

import pathlib
import struct

PERSONS = [
    # name, age, leadership, war, intellect, politics, house, troops
    ("織田信長", 48, 95, 88, 92, 85, 1, 12000),
    ("豊臣秀吉", 45, 90, 70, 95, 91, 1, 8000),
    ("徳川家康", 41, 88, 80, 90, 93, 2, 10000),
    ("武田信玄", 52, 96, 90, 94, 88, 3, 15000),
    ("柴田勝家", 58, 82, 93, 51, 40, 1, 6000),
    ("本多忠勝", 36, 75, 99, 55, 45, 2, 7000),
]

RECORD_LENGTH = 32


def crc32_mpeg2(data: bytes) -> int:
    crc = 0xFFFFFFFF
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def person_record(name, age, leadership, war, intellect, politics, house, troops) -> bytes:
    body = name.encode("cp932").ljust(12, b"\0")
    body += bytes([age, leadership, war, intellect, politics, house])
    body += struct.pack("<H", troops) + bytes(8)
    return body + struct.pack(">I", crc32_mpeg2(body))


def main() -> None:
    header = b"KRMNSAVE" + struct.pack("<HHH", 1, len(PERSONS), RECORD_LENGTH) + bytes(2)
    data = header + b"".join(person_record(*p) for p in PERSONS)
    target = pathlib.Path(__file__).resolve().parent / "game" / "save" / "kmdata1.dat"
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(data)


if __name__ == "__main__":
    main()
