#!/usr/bin/python3
"""Reads and writes the launcher's settings file for the end-to-end checks, on its own, from the format alone.

  settings.py tabs FILE          the tab names, one a line
  settings.py dump FILE          each tab, then each bound slot: "  N description | file"
  settings.py write FILE ARG...  a file of ten slots a page: an ARG "N=description|file" binds slot N of the tab
                                 named by the ARG before it; written whole to FILE (use a temporary name and mv
                                 to replace a file in one step)

The format: int32 version 0, int32 page count, then per page a counted string (int32 length, the bytes, a zero
byte), int32 page version, int32 slot count, and per slot int32 version, counted description, counted file, and an
int32 colour when the version is above 0. Little-endian throughout. Bytes that are not UTF-8 are shown escaped.
"""
import struct
import sys

DEFAULT_COLOUR = 0x8000000F


class Damaged(Exception):
    pass


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def int32(self):
        if self.at + 4 > len(self.data):
            raise Damaged(f"ends at byte {len(self.data)} inside a number at {self.at}")
        (value,) = struct.unpack_from("<i", self.data, self.at)
        self.at += 4
        return value

    def string(self):
        length = self.int32()
        if length < 0 or self.at + length + 1 > len(self.data):
            raise Damaged(f"a text of {length} bytes at {self.at} does not fit")
        text = self.data[self.at:self.at + length]
        if self.data[self.at + length] != 0:
            raise Damaged(f"no zero byte after the text at {self.at}")
        self.at += length + 1
        return text.decode("utf-8", "backslashreplace")


def read(path):
    with open(path, "rb") as file:
        r = Reader(file.read())
    if r.int32() != 0:
        raise Damaged("version is not 0")
    pages = []
    for _ in range(r.int32()):
        name = r.string()
        r.int32()  # page version
        slots = []
        for _ in range(r.int32()):
            version = r.int32()
            description, target = r.string(), r.string()
            if version > 0:
                r.int32()
            slots.append((description, target))
        pages.append((name, slots))
    if r.at != len(r.data):
        raise Damaged(f"{len(r.data) - r.at} bytes after the last page")
    return pages


def counted(text):
    data = text.encode()
    return struct.pack("<i", len(data)) + data + b"\0"


def write(path, args):
    pages = []
    for arg in args:
        number, equals, rest = arg.partition("=")
        if equals and number.isdigit():
            description, _, target = rest.partition("|")
            pages[-1][1][int(number)] = (description, target)
        else:
            pages.append((arg, [("", "")] * 10))
    out = struct.pack("<ii", 0, len(pages))
    for name, slots in pages:
        out += counted(name) + struct.pack("<ii", 0, len(slots))
        for description, target in slots:
            out += struct.pack("<i", 1) + counted(description) + counted(target) + struct.pack("<I", DEFAULT_COLOUR)
    with open(path, "wb") as file:
        file.write(out)


def main(command, path, *args):
    if command == "write":
        write(path, args)
        return 0
    try:
        pages = read(path)
    except (Damaged, OSError) as problem:
        print(f"{path}: {problem}", file=sys.stderr)
        return 1
    for name, slots in pages:
        print(name)
        if command == "dump":
            for number, (description, target) in enumerate(slots):
                if description or target:
                    print(f"  {number} {description} | {target}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
