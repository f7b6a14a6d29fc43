#!/usr/bin/env python3
"""Builds the user guide (docs/guide/*.md, Chinese) into HTML pages.

    build-guide.py SOURCE_DIR OUTPUT_DIR

Standard library only, no network. The pages are written in a small part of
Markdown: headings (#, ##, ###), paragraphs, lists (- and 1.), pipe tables,
images ![text](images/x.png), links [text](page.md), **bold** and `code`.
The order of the pages and their titles come from index.md's list of links.
A picture or page that a page names but that does not exist fails the build,
so the guide never ships with a broken picture or link.
"""
import html
import re
import shutil
import sys
from pathlib import Path

INLINE = re.compile(r"!\[([^\]]*)\]\(([^)\s]+)\)|\[([^\]]+)\]\(([^)\s]+)\)|\*\*(.+?)\*\*|`([^`]+)`")


class GuideError(Exception):
    pass


def inline(text, source, problems):
    out = []
    pos = 0
    for m in INLINE.finditer(text):
        out.append(html.escape(text[pos:m.start()]))
        pos = m.end()
        if m.group(2) is not None:
            target = m.group(2)
            if not (source.parent / target).is_file():
                problems.append(f"{source.name}: no picture {target}")
            out.append(f'<img src="{html.escape(target)}" alt="{html.escape(m.group(1))}">')
        elif m.group(4) is not None:
            target = m.group(4)
            if target.endswith(".md") or ".md#" in target:
                page, _, anchor = target.partition("#")
                if not (source.parent / page).is_file():
                    problems.append(f"{source.name}: no page {page}")
                target = page[:-3] + ".html" + ("#" + anchor if anchor else "")
            elif not re.match(r"^(https?:|#)", target):
                problems.append(f"{source.name}: link {target} is neither a page nor a web address")
            out.append(f'<a href="{html.escape(target)}">{inline(m.group(3), source, problems)}</a>')
        elif m.group(5) is not None:
            out.append(f"<strong>{inline(m.group(5), source, problems)}</strong>")
        else:
            out.append(f"<code>{html.escape(m.group(6))}</code>")
    out.append(html.escape(text[pos:]))
    return "".join(out)


def table_cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def body(source, problems):
    lines = source.read_text(encoding="utf-8").splitlines()
    out = []
    title = None
    i = 0
    while i < len(lines):
        line = lines[i]
        stripped = line.strip()
        if not stripped:
            i += 1
            continue
        heading = re.match(r"^(#{1,3})\s+(.*)$", stripped)
        if heading:
            level = len(heading.group(1))
            text = heading.group(2)
            if level == 1 and title is None:
                title = text
            out.append(f"<h{level}>{inline(text, source, problems)}</h{level}>")
            i += 1
            continue
        if stripped.startswith("|"):
            rows = []
            while i < len(lines) and lines[i].strip().startswith("|"):
                rows.append(table_cells(lines[i]))
                i += 1
            if len(rows) < 2 or not all(re.match(r"^:?-+:?$", c) for c in rows[1]):
                raise GuideError(f"{source.name}: a table needs a header and a |---| line")
            out.append("<table><thead><tr>" +
                       "".join(f"<th>{inline(c, source, problems)}</th>" for c in rows[0]) +
                       "</tr></thead><tbody>")
            for row in rows[2:]:
                out.append("<tr>" + "".join(f"<td>{inline(c, source, problems)}</td>" for c in row) + "</tr>")
            out.append("</tbody></table>")
            continue
        item = re.match(r"^(-|\d+\.)\s+(.*)$", stripped)
        if item:
            tag = "ul" if item.group(1) == "-" else "ol"
            out.append(f"<{tag}>")
            while i < len(lines):
                m = re.match(r"^(-|\d+\.)\s+(.*)$", lines[i].strip())
                if not m or ("ul" if m.group(1) == "-" else "ol") != tag:
                    break
                text = m.group(2)
                i += 1
                # A line indented under an item continues it.
                while i < len(lines) and lines[i].startswith("  ") and lines[i].strip() and \
                        not re.match(r"^(-|\d+\.)\s", lines[i].strip()):
                    text += lines[i].strip()
                    i += 1
                out.append(f"<li>{inline(text, source, problems)}</li>")
            out.append(f"</{tag}>")
            continue
        paragraph = [stripped]
        i += 1
        while i < len(lines) and lines[i].strip() and not re.match(r"^(#|\||-\s|\d+\.\s)", lines[i].strip()):
            paragraph.append(lines[i].strip())
            i += 1
        text = "".join(paragraph)
        if re.fullmatch(r"!\[[^\]]*\]\([^)\s]+\)", text):
            out.append(f'<figure>{inline(text, source, problems)}</figure>')
        else:
            out.append(f"<p>{inline(text, source, problems)}</p>")
    if title is None:
        raise GuideError(f"{source.name}: the page needs a # title")
    return title, "\n".join(out)


def page_order(source_dir):
    index = (source_dir / "index.md").read_text(encoding="utf-8")
    pages = ["index.md"]
    for m in re.finditer(r"\[([^\]]+)\]\(([\w-]+\.md)\)", index):
        if m.group(2) not in pages:
            pages.append(m.group(2))
    return pages


def build(source_dir, output_dir):
    problems = []
    order = page_order(source_dir)
    missing = [p for p in order if not (source_dir / p).is_file()]
    unlisted = sorted(p.name for p in source_dir.glob("*.md") if p.name not in order)
    if missing or unlisted:
        raise GuideError(f"pages missing: {missing}, pages not listed in index.md: {unlisted}")
    built = [(name, *body(source_dir / name, problems)) for name in order]
    if problems:
        raise GuideError("\n".join(problems))
    if output_dir.exists():
        shutil.rmtree(output_dir)
    (output_dir / "images").mkdir(parents=True)
    for picture in sorted((source_dir / "images").glob("*.png")):
        shutil.copy2(picture, output_dir / "images" / picture.name)
    shutil.copy2(source_dir / "style.css", output_dir / "style.css")
    for position, (name, title, content) in enumerate(built):
        here = ' class="here"'
        nav = "\n".join(
            f'<li{here if other == name else ""}><a href="{other[:-3]}.html">{html.escape(t)}</a></li>'
            for other, t, _ in built)
        steps = []
        if position > 0:
            steps.append(f'<a href="{built[position - 1][0][:-3]}.html">← {html.escape(built[position - 1][1])}</a>')
        if position + 1 < len(built):
            steps.append(f'<a href="{built[position + 1][0][:-3]}.html">{html.escape(built[position + 1][1])} →</a>')
        page = f"""<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<title>{html.escape(title)} - 运格栈用户指南</title>
<link rel="stylesheet" href="style.css">
</head>
<body>
<nav><p class="brand">运格栈用户指南</p><ul>
{nav}
</ul></nav>
<main>
{content}
<p class="steps">{" ".join(steps)}</p>
</main>
</body>
</html>
"""
        (output_dir / (name[:-3] + ".html")).write_text(page, encoding="utf-8")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        build(Path(sys.argv[1]), Path(sys.argv[2]))
    except GuideError as error:
        print(f"user guide: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
