#!/usr/bin/env python3
"""Checks the text of pictures as a browser lays it out.

Usage: check_layout.py BROWSER WORK [--values] PICTURE.svg ...

Each picture is put in an XHTML page with a script that reads, in the page,
the box of every text (getBBox), of every dot and of the plane's clip, the
lines of the axes (group "axes") and the leaders (group "leaders"); the
browser runs it headless (--dump-dom) and the boxes are read from the DOM
it prints.  A picture passes when
  - every text lies inside the picture, every text in the clipped plane
    inside the clip, and no text box overlaps another text or a dot;
  - no axis line crosses a text's box;
  - every k label ("k = 2", "k = 0, 2, 4, …: 2") is at least 6 px nearer
    its own dot (the one whose title lists its first k) than any other dot,
    or a leader joins them: one end within 8 px of the dot's centre, the
    other within 3 px of the label's box;
  - where points carry k labels and k = 1 has a dot, k = 1 is labelled;
  - a picture given after --values (choices 1 and 2) with dots writes a
    value beside one: that of k = 0 where k = 0 has a dot;
  - no visible text holds the calculator's notation ("+-", an exponent
    such as "e-016"; a dot's hover title may);
  - opened by a browser whose viewer prefers dark, its background is still
    light (the default style: light whatever the viewer prefers).
Uses the standard library only.
"""
import html
import json
import math
import os
import re
import subprocess
import sys

SCRIPT = """
var svg = document.getElementsByTagName('svg')[0];
var clip = svg.querySelector('clipPath rect');
function box(b) { return [b.x, b.y, b.x + b.width, b.y + b.height]; }
var texts = [], dots = [], centres = [], axes = [], leaders = [];
svg.querySelectorAll('text').forEach(function (t) {
  texts.push({text: t.textContent, box: box(t.getBBox()),
              clipped: t.closest('[clip-path]') !== null});
});
svg.querySelectorAll('#values circle').forEach(function (c) {
  dots.push(box(c.getBBox()));
  var title = c.querySelector('title');
  centres.push({x: c.cx.baseVal.value, y: c.cy.baseVal.value,
                title: title ? title.textContent : ''});
});
function ends(l) {
  return [l.x1.baseVal.value, l.y1.baseVal.value,
          l.x2.baseVal.value, l.y2.baseVal.value];
}
svg.querySelectorAll('#axes line').forEach(function (l) { axes.push(ends(l)); });
svg.querySelectorAll('#leaders line').forEach(function (l) {
  leaders.push(ends(l));
});
document.getElementById('boxes').textContent = JSON.stringify({
  width: svg.viewBox.baseVal.width, height: svg.viewBox.baseVal.height,
  clip: box(clip.getBBox()), texts: texts, dots: dots, centres: centres,
  axes: axes, leaders: leaders});
"""

# Boxes that touch by less than this are not taken to overlap: the
# browser's boxes are fractions of a pixel.
SLACK = 0.25
# A label is read as its own dot's this much nearer it than any other.
OWN_MARGIN = 6
# A leader starts this near its dot's centre and ends this near its label.
LEADER_DOT = 8
LEADER_LABEL = 3
K_LABEL = re.compile(r"^k = ([−\d, …]+)(: .+)?$")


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


def distance(x, y, box):
    dx = max(box[0] - x, 0, x - box[2])
    dy = max(box[1] - y, 0, y - box[3])
    return math.hypot(dx, dy)


def crosses(line, box):
    """True when the segment passes through the box's inside."""
    x1, y1, x2, y2 = line
    left, top = box[0] + SLACK, box[1] + SLACK
    right, bottom = box[2] - SLACK, box[3] - SLACK
    enter, leave = 0.0, 1.0
    for p, q in ((x1 - x2, x1 - left), (x2 - x1, right - x1),
                 (y1 - y2, y1 - top), (y2 - y1, bottom - y1)):
        if p == 0:
            if q < 0:
                return False
            continue
        t = q / p
        if p < 0:
            enter = max(enter, t)
        else:
            leave = min(leave, t)
    return enter < leave


def label_ks(text):
    """The k a label names, or None for a text that is no k label."""
    found = K_LABEL.match(text)
    if not found:
        return None
    return [int(k.replace("−", "-")) for k in
            re.findall(r"−?\d+", found.group(1))]


def dot_ks(centre):
    return [int(k) for k in re.findall(r"^k = (-?\d+):", centre["title"],
                                       re.M)]


def joined(leaders, dot, box):
    for x1, y1, x2, y2 in leaders:
        for (ax, ay), (bx, by) in (((x1, y1), (x2, y2)),
                                   ((x2, y2), (x1, y1))):
            if (math.hypot(ax - dot["x"], ay - dot["y"]) <= LEADER_DOT
                    and distance(bx, by, box) <= LEADER_LABEL):
                return True
    return False


def label_problems(laid, values):
    """Each k label read as its own dot's, k = 1 labelled, values written."""
    found = []
    centres = laid["centres"]
    labels = [(t, label_ks(t["text"])) for t in laid["texts"]]
    labels = [(t, ks) for t, ks in labels if ks]
    for text, ks in labels:
        own = [c for c in centres if ks[0] in dot_ks(c)]
        if not own:
            found.append(f"'{text['text']}' names no dot")
            continue
        near = distance(own[0]["x"], own[0]["y"], text["box"])
        others = [distance(c["x"], c["y"], text["box"]) for c in centres
                  if c is not own[0]]
        if (others and min(others) < near + OWN_MARGIN
                and not joined(laid["leaders"], own[0], text["box"])):
            found.append(f"'{text['text']}' is {near:.1f} px from its dot "
                         f"and {min(others):.1f} px from another, no leader")
    if labels and any(1 in dot_ks(c) for c in centres) and \
            not any(1 in ks for _, ks in labels):
        found.append("points are labelled, k = 1 is not")
    if values and centres:
        written = [ks for t, ks in labels if K_LABEL.match(t["text"]).group(2)]
        if any(0 in dot_ks(c) for c in centres):
            written = [ks for ks in written if 0 in ks]
        if not written:
            found.append("no value is written (k = 0's, where it has a dot)")
    return found


def problems(laid, values=False):
    found = label_problems(laid, values)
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
        for line in laid["axes"]:
            if crosses(line, text["box"]):
                found.append(f"'{text['text']}' is crossed by an axis {line}")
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
    browser, work, *arguments = sys.argv[1:]
    pictures = []
    values = False
    for argument in arguments:
        if argument == "--values":
            values = True
            continue
        pictures.append((argument, values))
        values = False
    failed = 0
    for picture, values in pictures:
        laid = boxes(browser, work, picture)
        found = (problems(laid, values) + notation_problems(laid) +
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
