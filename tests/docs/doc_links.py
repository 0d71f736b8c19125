#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that every relative link and image in the project's Markdown files leads somewhere.

    tests/docs/doc_links.py [ROOT] [FILE.md ...]

Reads every Markdown file git tracks under ROOT (the repository; without git, every *.md outside
build/), or only the FILEs given. Each relative link or image, in Markdown ([text](target),
![alt](target), [label]: target) or HTML (<img src>, <a href>), must name a file or folder that
exists inside ROOT and, in a git checkout, that git tracks, since a fresh clone has nothing else.
A #fragment on a Markdown file must name one of its headings, by the anchors GitHub gives them.
Addresses with a scheme (https:, mailto:) are left alone: checking them needs the network.
Prints one line per dead link, naming the file, the line and the link, and exits with 1.
"""

import os
import re
import subprocess
import sys
from urllib.parse import unquote

FENCE = re.compile(r"^ {0,3}(`{3,}|~{3,})")
CODE_SPAN = re.compile(r"(`+)(?:.+?)\1")
INLINE_LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(\s*(<[^>]*>|[^\s)]+)(?:\s+[\"'(][^)]*)?\s*\)")
REFERENCE = re.compile(r"^ {0,3}\[[^\]]+\]:\s*(<[^>]*>|\S+)")
HTML_ATTR = re.compile(r"<(?:img|a)\b[^>]*?\b(?:src|href)\s*=\s*[\"']([^\"']+)[\"']", re.I)
HTML_ANCHOR = re.compile(r"<[a-z]+\b[^>]*?\b(?:id|name)\s*=\s*[\"']([^\"']+)[\"']", re.I)
HEADING = re.compile(r"^ {0,3}(#{1,6})\s+(.*?)(?:\s+#+)?\s*$")
SETEXT = re.compile(r"^ {0,3}(=+|-+)\s*$")
SCHEME = re.compile(r"^[a-z][a-z0-9+.-]*:", re.I)


def prose_lines(text):
    """Yields (line number, line) for the lines outside fenced code blocks."""
    fence = None
    for number, line in enumerate(text.splitlines(), 1):
        match = FENCE.match(line)
        if fence:
            if match and match.group(1)[0] == fence[0] and len(match.group(1)) >= len(fence):
                fence = None
            continue
        if match:
            fence = match.group(1)
            continue
        yield number, line


def heading_text(raw):
    """The text GitHub renders for a heading's Markdown: no code marks, emphasis or link targets."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", raw)
    text = re.sub(r"<[^>]+>", "", text)
    text = text.replace("`", "")
    return re.sub(r"(\*+|(?<!\w)_+|_+(?!\w))", "", text)


def slug(text):
    """GitHub's anchor for a heading: lower case, only word characters, hyphens and spaces kept,
    each space a hyphen."""
    text = heading_text(text).strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    """Every fragment a link may name in a Markdown file: its headings' anchors, numbered as GitHub
    numbers repeats (-1, -2, ...), and the ids and names of its HTML elements."""
    found, seen = set(), {}
    lines = list(prose_lines(read(path)))
    for index, (number, line) in enumerate(lines):
        match = HEADING.match(line)
        text = match.group(2) if match else None
        if not match and index + 1 < len(lines) and line.strip():
            following_number, following = lines[index + 1]
            if following_number == number + 1 and SETEXT.match(following):
                text = line.strip()
        if text is not None:
            base = slug(text)
            count = seen.get(base, 0)
            seen[base] = count + 1
            found.add(base if count == 0 else f"{base}-{count}")
        found.update(HTML_ANCHOR.findall(line))
    return found


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def tracked_files(root):
    """The files git tracks under root, relative to it; None outside a git checkout."""
    try:
        listing = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, check=True)
    except (OSError, subprocess.CalledProcessError):
        return None
    return {name for name in listing.stdout.decode("utf-8").split("\0") if name}


def markdown_files(root, tracked):
    if tracked is not None:
        return sorted(name for name in tracked if name.endswith(".md"))
    found = []
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = [d for d in subfolders if d not in (".git", "build")]
        found += [os.path.relpath(os.path.join(folder, f), root) for f in files if f.endswith(".md")]
    return sorted(found)


def links(text):
    """Yields (line number, target) for every link and image outside code."""
    for number, line in prose_lines(text):
        line = CODE_SPAN.sub("", line)
        for target in INLINE_LINK.findall(line) + REFERENCE.findall(line) + HTML_ATTR.findall(line):
            target = target.strip()
            if target.startswith("<") and target.endswith(">"):
                target = target[1:-1]
            yield number, target


def problem(root, source, target, tracked, anchor_cache):
    """What is wrong with one link from source (relative to root), or None when it leads somewhere."""
    if not target:
        return "empty link"
    if SCHEME.match(target) or target.startswith("//"):
        return None
    path, _, fragment = target.partition("#")
    path = unquote(path.split("?", 1)[0])
    if path.startswith("/"):
        return "starts with /: GitHub and local viewers resolve it differently; make it relative"
    resolved = os.path.normpath(os.path.join(os.path.dirname(source), path)) if path else source
    if resolved == ".." or resolved.startswith(".." + os.sep):
        return "leads outside the repository"
    full = os.path.join(root, resolved)
    if not os.path.exists(full):
        return f"{resolved} does not exist"
    if tracked is not None and os.path.isfile(full) and resolved not in tracked:
        return f"{resolved} is not tracked by git, so a fresh clone lacks it"
    if tracked is not None and os.path.isdir(full) and resolved != "." and \
            not any(name.startswith(resolved + "/") for name in tracked):
        return f"{resolved}/ holds nothing git tracks"
    if fragment and resolved.endswith(".md"):
        if resolved not in anchor_cache:
            anchor_cache[resolved] = anchors(full)
        if unquote(fragment) not in anchor_cache[resolved]:
            return f"{resolved} has no heading with the anchor #{fragment}"
    return None


def main(argv):
    here = os.path.dirname(__file__)
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(here, "..", ".."))
    tracked = tracked_files(root)
    sources = argv[2:] or markdown_files(root, tracked)
    if not sources:
        print(f"doc_links: no Markdown files under {root}", file=sys.stderr)
        return 1
    dead, checked, anchor_cache = 0, 0, {}
    for source in sources:
        for number, target in links(read(os.path.join(root, source))):
            checked += 1
            reason = problem(root, source, target, tracked, anchor_cache)
            if reason:
                dead += 1
                print(f"{source}:{number}: dead link ({target}): {reason}", file=sys.stderr)
    if dead:
        print(f"doc_links: {dead} of {checked} links in {len(sources)} files lead nowhere", file=sys.stderr)
        return 1
    print(f"doc_links: {checked} links in {len(sources)} files, all lead somewhere")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
