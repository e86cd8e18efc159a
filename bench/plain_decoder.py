#!/usr/bin/python3
"""A plain Python decoder of twdecode's three read forms, for comparison only:
the same file in, one TSV line per read out (length, bits, hex, seven bytes,
split, system code, card number, standard parity, known formats)."""
import sys

FORMATS = {  # length: [(name, facility (first, last), card (first, last), parity rules)]
    26: [("H10301", (2, 9), (10, 25), [(1, 0, 2, 13), (26, 1, 14, 25)])],
    34: [("H10306", (2, 17), (18, 33), [(1, 0, 2, 17), (34, 1, 18, 33)])],
    35: [("C1000-35", (3, 14), (15, 34), [(2, 0, 3, 34, 2), (35, 1, 2, 34, 1), (1, 1, 2, 35)])],
    37: [("H10302", None, (2, 36), [(1, 0, 2, 19), (37, 1, 19, 36)]),
         ("H10304", (2, 17), (18, 36), [(1, 0, 2, 19), (37, 1, 19, 36)])],
}

def field(bits, first, last):
    return int(bits[first - 1:last], 2) if last >= first else 0

def wrong(bits, rules):
    bad = []
    for rule in rules:
        bit, odd, first, last = rule[:4]
        skip = rule[4] if len(rule) > 4 else None
        ones = sum(bits[p - 1] == "1" for p in range(first, last + 1) if skip is None or p % 3 != skip)
        if (ones + (bits[bit - 1] == "1")) % 2 != odd:
            bad.append(bit)
    return sorted(bad)

def frame(line):
    if line.startswith("0b"):
        return line[2:]
    if ":" in line:
        n, value = line.split(":")
        return format(int(value, 16), "0%db" % int(n))
    b = [int(x) for x in line.split(".")]
    return "".join(format(x, "08b") for x in reversed(b[1:]))[:b[0]]

out = sys.stdout
out.write("entree\tlongueur\tbits\thex\toctets\tpartage\tcode_systeme\tnumero_carte\tparite\tformats\n")
for line in open(sys.argv[1]):
    line = line.strip()
    if not line or line.startswith("#"):
        continue
    bits = frame(line)
    n = len(bits)
    sc = (n - 2) // 2 if n >= 2 else 0
    cn = max(0, n - 2 - sc)
    aligned = int(bits, 2) << (48 - n)
    octets = ".".join([str(n)] + [str((aligned >> (8 * k)) & 255) for k in range(6)])
    half = (n - 1) // 2
    parity = wrong(bits, [(1, 0, 2, 1 + half), (n, 1, n - half, n - 1)]) if n >= 3 else None
    formats = ";".join("%s %s %d %s" % (name, field(bits, *fc) if fc else "", field(bits, *cf),
                                         wrong(bits, rules) or "correcte")
                       for name, fc, cf, rules in FORMATS.get(n, []))
    out.write("%s\t%d\t%s\t%X\t%s\t%d/%d\t%d\t%d\t%s\t%s\n" % (
        line, n, bits, int(bits, 2), octets, sc, cn, field(bits, 2, 1 + sc),
        field(bits, n - cn, n - 1), "" if parity is None else parity or "correcte", formats))
