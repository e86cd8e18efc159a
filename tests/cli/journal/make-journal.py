#!/usr/bin/python3
"""Writes the controller log the log-search test measures on, and its truth.

journal-centrale.txt mixes card reads in every form a controller or a reader
tool prints with the noise such logs carry (timestamps, addresses and ports,
MAC addresses, UUIDs, hashes, serial numbers, CRCs, reader IDs, versions,
phone numbers, hex dumps, event codes). journal-centrale.verite.txt has one
line per log line: the word that holds the read, or nothing.

The seed is fixed: run it again and the same files come out.
    tests/cli/journal/make-journal.py
"""
import os
import random

rng = random.Random(20261218)
here = os.path.dirname(os.path.abspath(__file__))


def parity_26(data24):
    """An H10301 frame (26 bits) with its parity right, from 24 data bits."""
    first = bin(data24 >> 12).count("1") % 2
    second = 1 - bin(data24 & 0xFFF).count("1") % 2
    return (first << 25) | (data24 << 1) | second


def standard_frame(n):
    """An n-bit frame with the standard parity right (even, then odd)."""
    data = rng.getrandbits(n - 2)
    half = (n - 2) // 2
    first = bin(data >> (n - 2 - half)).count("1") % 2
    second = 1 - bin(data & ((1 << (n - 2 - half)) - 1)).count("1") % 2
    return (first << (n - 1)) | (data << 1) | second


def hexa(value, digits=None, upper=True):
    text = "%X" % value if digits is None else "%0*X" % (digits, value)
    return text if upper else text.lower()


def rand_hex(digits, upper=True):
    # With a letter and a decimal digit, as every hash and serial ends up.
    while True:
        text = hexa(rng.getrandbits(4 * digits), digits, upper)
        if any(c.isdigit() for c in text) and any(c.isalpha() for c in text):
            return text


def seven_bytes(n, bits):
    aligned = bits << (48 - n)
    return ".".join([str(n)] + [str((aligned >> (8 * k)) & 0xFF) for k in range(6)])


def reader_text(n, bits):
    return hexa((1 << 37) | (1 << n) | bits, 10)


def bare_read_hex():
    # Bare hex that a reader prints: with a letter and a digit, seven digits.
    while True:
        frame = parity_26(rng.getrandbits(24))
        text = hexa(frame, 7, rng.random() < 0.7)
        if any(c.isalpha() for c in text) and any(c.isdigit() for c in text):
            return text


def mac(sep):
    parts = ["%02X" % rng.getrandbits(8) for _ in range(6)]
    return sep.join(parts)


def uuid():
    h = rand_hex(32, False)
    return "-".join([h[:8], h[8:12], h[12:16], h[16:20], h[20:]])


def ipv4():
    return "%d.%d.%d.%d" % (rng.choice([10, 172, 192]), rng.randint(0, 255),
                            rng.randint(0, 255), rng.randint(1, 254))


def ipv6():
    return "fe80::%x:%x:%x:%x" % tuple(rng.getrandbits(16) for _ in range(4))


DOORS = ["porte 3", "porte B2", "porte 7", "parking", "hall", "quai 12", "porte 14", "sas 2"]


def noise_piece():
    """One piece of the noise a controller log carries, without any read."""
    choices = [
        lambda: "connexion %s:%d établie" % (ipv4(), rng.randint(1024, 65535)),
        lambda: "client [%s]:%d déconnecté" % (ipv6(), rng.randint(1024, 65535)),
        lambda: "mac=%s" % mac(""),
        lambda: "MAC %s" % mac(":"),
        lambda: "adresse MAC %s" % mac("-").lower(),
        lambda: "session %s ouverte" % uuid(),
        lambda: "commit %s" % rand_hex(7, False),
        lambda: "build %s" % rand_hex(12, False),
        lambda: "firmware v%d.%d.%d (build %s)" % (rng.randint(1, 4), rng.randint(0, 20),
                                                  rng.randint(0, 99), rand_hex(8, False)),
        lambda: "version %s" % ".".join(str(rng.randint(0, 9)) for _ in range(7)),
        lambda: "SN: %s" % rand_hex(10),
        lambda: "n° de série %s" % rand_hex(8),
        lambda: "crc=%s" % rand_hex(8),
        lambda: "CRC32 0x%s" % rand_hex(8),
        lambda: "checksum %s ok" % rand_hex(8, False),
        lambda: "lecteur 0x%s en ligne" % rand_hex(8),
        lambda: "reader_id=%s" % rand_hex(8),
        lambda: "tâche %d:%d terminée" % (rng.randint(1000, 9999), rng.randint(10000, 99999)),
        lambda: "appel +33 6 %02d %02d %02d %02d" % tuple(rng.randint(0, 99) for _ in range(4)),
        lambda: "tél. 0%d.%02d.%02d.%02d.%02d" % ((rng.randint(1, 9),) + tuple(rng.randint(0, 99) for _ in range(4))),
        lambda: "événement 0x%04X" % rng.getrandbits(16),
        lambda: "evt=E%03d" % rng.randint(0, 999),
        lambda: "code événement %d" % rng.randint(1000, 99999),
        lambda: "dump %s" % " ".join("%02x" % rng.getrandbits(8) for _ in range(8)),
        lambda: "trame brute 0000: %s %s" % (rand_hex(8, False), rand_hex(8, False)),
        lambda: "alarme %s acquittée, %d essais" % (rng.choice(DOORS), rng.randint(1, 5)),
        lambda: "%s ouverte par le gardien" % rng.choice(DOORS),
        lambda: "sauvegarde à %02d:%02d, durée %d s" % (rng.randint(0, 23), rng.randint(0, 59), rng.randint(1, 99)),
        lambda: "température %d,%d °C" % (rng.randint(15, 30), rng.randint(0, 9)),
        lambda: "ntp décalage %d ms, pid %d" % (rng.randint(0, 999), rng.randint(100, 65535)),
        lambda: "token %s expiré" % rand_hex(16, False),
        lambda: "hash sha1 %s" % rand_hex(40, False),
        lambda: "clé %s" % rand_hex(12),
        lambda: "paquet %d octets reçu de %s" % (rng.randint(8, 1500), ipv4()),
        lambda: "module E/S 2 : registre 0b%s" % format(rng.getrandbits(8), "08b"),
    ]
    return rng.choice(choices)()


def read_piece():
    """A read as equipment prints it in a log: its text, and the read word."""
    kind = rng.randrange(9)
    if kind == 0:
        n = rng.choice([26, 26, 34, 35, 37])
        bits = parity_26(rng.getrandbits(24)) if n == 26 else standard_frame(n)
        word = "%d:%s" % (n, hexa(bits, (n + 3) // 4))
        return rng.choice(["lecture %s", "lecture %s refusée", "badge %s accepté",
                           "card read %s", "lecture=%s"]) % word, word
    if kind == 1:
        n = rng.choice([26, 34, 37])
        bits = parity_26(rng.getrandbits(24)) if n == 26 else standard_frame(n)
        word = "0b" + format(bits, "0%db" % n)
        return rng.choice(["lecture %s acceptée", "bits %s", "raw=%s"]) % word, word
    if kind == 2:
        n = rng.choice([26, 34, 35])
        bits = parity_26(rng.getrandbits(24)) if n == 26 else standard_frame(n)
        word = seven_bytes(n, bits)
        return rng.choice(["lecture %s acceptée", "badge %s", "octets %s"]) % word, word
    if kind == 3:
        n = rng.choice([26, 34, 35])
        bits = parity_26(rng.getrandbits(24)) if n == 26 else standard_frame(n)
        word = reader_text(n, bits)
        return rng.choice(["[+] Wiegand: %s", "HID Prox TAG ID: %s", "tag %s"]) % word, word
    if kind in (4, 5):
        word = bare_read_hex()
        label = rng.choice(["carte", "badge", "lecture", "card", "credential", "raw",
                            "value", "valeur", "Wiegand", "card_data="])
        if label.endswith("="):
            return "%s%s" % (label, word), word
        return rng.choice(["%s %s acceptée", "%s: %s", "%s %s refusé", "%s=%s"]) % (label, word), word
    if kind == 6:
        word = "0x" + bare_read_hex()
        return rng.choice(["lecture %s acceptée", "badge présenté %s", "identifiant lu %s"]) % word, word
    if kind == 7:
        n = rng.choice([26, 34])
        bits = parity_26(rng.getrandbits(24)) if n == 26 else standard_frame(n)
        word = "%d:%s" % (n, hexa(bits, (n + 3) // 4))
        return "accès %s, lecture %s" % (rng.choice(DOORS), word), word
    word = bare_read_hex()
    return "received raw 26 bits, value %s" % word, word


def stamp(i):
    return "2026-12-%02d %02d:%02d:%02d" % (1 + i // 120, (6 + i // 10) % 24, (i * 7) % 60, (i * 13) % 60)


log, truth = [], []
for i in range(600):
    pieces = [stamp(i)]
    if rng.random() < 0.4:
        pieces.append(rng.choice(["[ctl-3]", "centrale:", "<134>", "INFO", "AVERT", "ctl[%d]:" % rng.randint(100, 9999)]))
    word = ""
    if rng.random() < 0.5:
        # Noise before the read, as a MAC or a hash often comes first.
        if rng.random() < 0.6:
            pieces.append(noise_piece() + ",")
        piece, word = read_piece()
        pieces.append(piece)
        if rng.random() < 0.4:
            pieces.append("(" + noise_piece() + ")")
    else:
        pieces.append(noise_piece())
        if rng.random() < 0.5:
            pieces.append("; " + noise_piece())
    log.append(" ".join(pieces))
    truth.append(word)

with open(os.path.join(here, "journal-centrale.txt"), "w", encoding="utf-8") as out:
    out.write("\n".join(log) + "\n")
with open(os.path.join(here, "journal-centrale.verite.txt"), "w", encoding="utf-8") as out:
    out.write("\n".join(truth) + "\n")
