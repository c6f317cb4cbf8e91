#!/usr/bin/python3
"""Reads a zip archive back with Python's zipfile and prints what the tests
check as JSON: each entry's name, method, date, CRC and bytes, the result of
testzip(), and whether the file holds nothing but its entries (each deflate
stream ending with its entry), their central directory and its end record,
laid out back to back."""

import base64
import json
import struct
import sys
import zipfile
import zlib


def layout(path, infos):
    with open(path, "rb") as f:
        data = f.read()
    end = data[-22:]
    if len(data) < 22 or end[:4] != b"PK\x05\x06":
        return "no end record in the last 22 bytes"
    (_, _, _, count, total, size, offset, comment) = struct.unpack("<IHHHHIIH", end)
    if count != len(infos) or total != len(infos) or comment != 0:
        return "end record counts %d/%d of %d" % (count, total, len(infos))
    if offset + size != len(data) - 22:
        return "bytes between the central directory and its end record"
    at = 0
    for info in infos:
        if info.header_offset != at:
            return "%s starts at %d, not %d" % (info.filename, info.header_offset, at)
        header = data[at:at + 30]
        if header[:4] != b"PK\x03\x04":
            return "%s has no local header" % info.filename
        name, extra = struct.unpack("<HH", header[26:30])
        start = at + 30 + name + extra
        if info.compress_type == zipfile.ZIP_DEFLATED:
            inflate = zlib.decompressobj(-15)
            inflate.decompress(data[start:start + info.compress_size])
            if not inflate.eof or inflate.unused_data:
                return "%s: the deflate data does not end with the entry" % info.filename
        at = start + info.compress_size
    if at != offset:
        return "entries end at %d, the central directory starts at %d" % (at, offset)
    return "tight"


def main(path):
    with zipfile.ZipFile(path) as archive:
        infos = archive.infolist()
        entries = [{
            "name": info.filename,
            "method": info.compress_type,
            "utf8": bool(info.flag_bits & 0x800),
            "date": list(info.date_time),
            "crc": info.CRC,
            "packed": info.compress_size,
            "bytes": base64.b64encode(archive.read(info)).decode("ascii"),
        } for info in infos]
        bad = archive.testzip()
    json.dump({"entries": entries, "testzip": bad, "layout": layout(path, infos)}, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
