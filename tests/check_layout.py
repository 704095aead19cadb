#!/usr/bin/env python3
"""Checks the text of pictures as a browser lays it out.

Usage: check_layout.py BROWSER WORK PICTURE.svg [PICTURE.svg ...]

Each picture is put in an XHTML page with a script that reads, in the page,
the box of every text (getBBox), of every dot and of the plane's clip; the
browser runs it headless (--dump-dom) and the boxes are read from the DOM
it prints.  A picture passes when every text lies inside the picture, every
text in the clipped plane inside the clip, and no text box overlaps another
text or a dot; when no visible text holds the calculator's notation ("+-",
an exponent such as "e-016"; a dot's hover title may); and when, opened by a
browser whose viewer prefers dark, its background is still light (the
default style: light whatever the viewer prefers).  Uses the standard
library only.
"""
import html
import json
import os
import re
import subprocess
import sys

SCRIPT = """
var svg = document.getElementsByTagName('svg')[0];
var clip = svg.querySelector('clipPath rect');
function box(b) { return [b.x, b.y, b.x + b.width, b.y + b.height]; }
var texts = [], dots = [];
svg.querySelectorAll('text').forEach(function (t) {
  texts.push({text: t.textContent, box: box(t.getBBox()),
              clipped: t.closest('[clip-path]') !== null});
});
svg.querySelectorAll('#values circle').forEach(function (c) {
  dots.push(box(c.getBBox()));
});
document.getElementById('boxes').textContent = JSON.stringify({
  width: svg.viewBox.baseVal.width, height: svg.viewBox.baseVal.height,
  clip: box(clip.getBBox()), texts: texts, dots: dots});
"""

# Boxes that touch by less than this are not taken to overlap: the
# browser's boxes are fractions of a pixel.
SLACK = 0.25


def page(svg_text):
    body = re.sub(r"^<\?xml[^>]*\?>\s*", "", svg_text)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<html xmlns="http://www.w3.org/1999/xhtml"><body style="margin:0">\n'
            + body + '<pre id="boxes"></pre>\n<script>//<![CDATA[\n' + SCRIPT
            + "//]]></script></body></html>\n")


def boxes(browser, work, svg_path):
    name = os.path.splitext(os.path.basename(svg_path))[0]
    xhtml = os.path.join(work, name + ".xhtml")
    with open(svg_path, encoding="utf-8") as file, \
            open(xhtml, "w", encoding="utf-8") as out:
        out.write(page(file.read()))
    result = subprocess.run(
        [browser, "--headless", "--no-sandbox", "--disable-gpu",
         "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync",
         "--user-data-dir=" + os.path.join(work, "profile"),
         "--dump-dom", "file://" + os.path.abspath(xhtml)],
        capture_output=True, text=True, timeout=120, check=False)
    found = re.search(r'<pre id="boxes">(.*?)</pre>', result.stdout, re.S)
    if not found or not found.group(1):
        raise RuntimeError("no boxes in the page: " + result.stderr[-2000:])
    return json.loads(html.unescape(found.group(1)))


def inside(inner, outer):
    return (inner[0] >= outer[0] - SLACK and inner[1] >= outer[1] - SLACK
            and inner[2] <= outer[2] + SLACK and inner[3] <= outer[3] + SLACK)


def overlap(one, two):
    return (min(one[2], two[2]) - max(one[0], two[0]) > SLACK
            and min(one[3], two[3]) - max(one[1], two[1]) > SLACK)


def problems(laid):
    found = []
    whole = [0, 0, laid["width"], laid["height"]]
    texts = [t for t in laid["texts"] if t["text"].strip()]
    for text in texts:
        if not inside(text["box"], whole):
            found.append(f"'{text['text']}' leaves the picture: {text['box']}")
        if text["clipped"] and not inside(text["box"], laid["clip"]):
            found.append(f"'{text['text']}' leaves the plane: {text['box']}")
        for dot in laid["dots"]:
            if overlap(text["box"], dot):
                found.append(f"'{text['text']}' covers a dot at {dot}")
                break
    for i, one in enumerate(texts):
        for two in texts[i + 1:]:
            if overlap(one["box"], two["box"]):
                found.append(f"'{one['text']}' and '{two['text']}' overlap")
    return found


# The calculator's notation, which a visible text never shows: a plus
# before a minus (either sign), an exponent after a digit or a point.
CALCULATOR_NOTATION = re.compile(r"\+[-\u2212]|[0-9.]e[+-]?[0-9]")


def notation_problems(laid):
    """Visible texts in the calculator's notation; the dots' <title>s,
    which are not among the texts, keep it."""
    return [f"'{text['text']}' is in the calculator's notation"
            for text in laid["texts"]
            if CALCULATOR_NOTATION.search(text["text"])]


DARK_SCRIPT = """
var bg = document.querySelector('svg .bg');
document.getElementById('dark').textContent = JSON.stringify({
  fill: getComputedStyle(bg).fill,
  prefersDark: matchMedia('(prefers-color-scheme: dark)').matches});
"""


def dark_viewer_problems(browser, work, svg_path):
    """The picture opened where the viewer prefers dark: its background's
    computed colour must stay light."""
    name = os.path.splitext(os.path.basename(svg_path))[0]
    xhtml = os.path.join(work, name + ".dark.xhtml")
    with open(svg_path, encoding="utf-8") as file:
        body = re.sub(r"^<\?xml[^>]*\?>\s*", "", file.read())
    with open(xhtml, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  '<html xmlns="http://www.w3.org/1999/xhtml"><body>\n'
                  + body + '<pre id="dark"></pre>\n<script>//<![CDATA[\n'
                  + DARK_SCRIPT + "//]]></script></body></html>\n")
    result = subprocess.run(
        [browser, "--headless", "--no-sandbox", "--disable-gpu",
         "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--force-dark-mode",
         "--user-data-dir=" + os.path.join(work, "profile"),
         "--dump-dom", "file://" + os.path.abspath(xhtml)],
        capture_output=True, text=True, timeout=120, check=False)
    found = re.search(r'<pre id="dark">(.*?)</pre>', result.stdout, re.S)
    if not found or not found.group(1):
        return ["no background colour in the page: " + result.stderr[-2000:]]
    seen = json.loads(html.unescape(found.group(1)))
    if not seen["prefersDark"]:
        return ["the browser does not prefer dark: nothing was checked"]
    channels = [int(c) for c in re.findall(r"\d+", seen["fill"])[:3]]
    if len(channels) != 3 or sum(channels) < 3 * 128:
        return [f"the background is {seen['fill']} where the viewer "
                "prefers dark"]
    return []


def main():
    browser, work, *pictures = sys.argv[1:]
    failed = 0
    for picture in pictures:
        laid = boxes(browser, work, picture)
        found = (problems(laid) + notation_problems(laid) +
                 dark_viewer_problems(browser, work, picture))
        name = os.path.basename(picture)
        for problem in found:
            print(f"FAIL {name}: {problem}")
        if found:
            failed += 1
        else:
            print(f"ok   {name}: {len(laid['texts'])} texts, "
                  f"{len(laid['dots'])} dots, none cut or overlapping")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
