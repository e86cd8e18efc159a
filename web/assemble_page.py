#!/usr/bin/env python3
"""Writes the browser page as one HTML file with everything inside.

web/page/index.html names its parts as a page of several files would; each is
put in its place: the style sheets and scripts inline, the icon as a data:
address, and in place of engine.js the engine (emscripten's glue, the
WebAssembly gzip-compressed in base64, and EngineInterface.js). The page then
opens from a file, from any static host and with the network off. Its
Content-Security-Policy allows only what is inside it, by hash, and no
connection at all.
"""
import argparse
import base64
import gzip
import hashlib
import pathlib
import re
import sys

STYLE_LINK = re.compile(r'<link rel="stylesheet" href="([^"]+)">')
SCRIPT_TAG = re.compile(r'<script src="([^"]+)"></script>')
ICON_LINK = re.compile(r'<link rel="icon" href="([^"]+\.svg)">')


def inline_block(tag, text):
    if f"</{tag}" in text.lower():
        sys.exit(f"assemble_page: « </{tag} » inside an inline {tag}")
    return f"<{tag}>{text}</{tag}>"


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def engine_blocks(engine_js, engine_wasm, interface_js):
    # mtime=0: the same engine gives the same page, byte for byte.
    packed = gzip.compress(engine_wasm.read_bytes(), compresslevel=9, mtime=0)
    data = base64.b64encode(packed).decode()
    return [
        ('<script type="application/octet-stream" id="tw-moteur">' + data + "</script>", None),
        (None, engine_js.read_text()),
        (None, interface_js.read_text()),
    ]


def assemble(page_dir, engine_js, engine_wasm, interface_js, version):
    html = (page_dir / "index.html").read_text()
    scripts, styles = [], []

    def style(match):
        text = (page_dir / match.group(1)).read_text()
        styles.append(text)
        return inline_block("style", text)

    def script(match):
        name = match.group(1)
        if name == "engine.js":
            parts = []
            for raw, code in engine_blocks(engine_js, engine_wasm, interface_js):
                if raw is not None:
                    parts.append(raw)
                else:
                    scripts.append(code)
                    parts.append(inline_block("script", code))
            return "".join(parts)
        text = (page_dir / name).read_text().replace("@VERSION@", version)
        scripts.append(text)
        return inline_block("script", text)

    def icon(match):
        data = base64.b64encode((page_dir / match.group(1)).read_bytes()).decode()
        return f'<link rel="icon" href="data:image/svg+xml;base64,{data}">'

    html = html.replace("@VERSION@", version)
    html = STYLE_LINK.sub(style, html)
    html = SCRIPT_TAG.sub(script, html)
    html = ICON_LINK.sub(icon, html)
    if re.search(r'\s(style|on[a-z]+)="', html):
        sys.exit("assemble_page: an inline style or event attribute, which the policy forbids")
    policy = "; ".join([
        "default-src 'none'",
        "script-src " + " ".join(digest(s) for s in scripts) + " 'wasm-unsafe-eval'",
        "style-src " + " ".join(digest(s) for s in styles),
        "img-src data: blob:",
        "connect-src 'none'",
        "form-action 'none'",
        "base-uri 'none'",
    ])
    meta = f'<meta http-equiv="Content-Security-Policy" content="{policy}">'
    html, count = re.subn(r'(<meta charset="[^"]+">)', r"\1" + meta.replace("\\", "\\\\"), html, 1)
    if count != 1:
        sys.exit('assemble_page: index.html has no <meta charset="…">')
    return html


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", type=pathlib.Path, required=True, help="web/page")
    parser.add_argument("--engine", type=pathlib.Path, required=True, help="twengine.js")
    parser.add_argument("--interface", type=pathlib.Path, required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()
    html = assemble(args.page, args.engine, args.engine.with_suffix(".wasm"), args.interface,
                    args.version)
    args.out.write_text(html)


if __name__ == "__main__":
    main()
