#!/usr/bin/python3
"""Reads a .docx back with python-docx and prints what the tests check as
JSON: the sections with their columns, the body's paragraphs (runs, fonts,
breaks, whether one ends a section) and tables (grid, cells, spans, borders) in story order."""

import json
import sys

import docx
from docx.oxml.ns import qn


def points(twips):
    return None if twips is None else round(int(twips) / 20, 2)


def section(s):
    cols = s._sectPr.find(qn("w:cols"))
    widths, spaces = [], []
    num = 1
    if cols is not None:
        num = int(cols.get(qn("w:num"), "1"))
        for col in cols.findall(qn("w:col")):
            widths.append(points(col.get(qn("w:w"))))
            spaces.append(points(col.get(qn("w:space"), "0")))
    return {
        "start": str(s.start_type).split(" ")[0] if s.start_type is not None else None,
        "left_margin": round(s.left_margin.pt, 2),
        "page_width": round(s.page_width.pt, 1),
        "columns": num,
        "widths": widths,
        "spaces": spaces,
    }


def run(r):
    brs = [br.get(qn("w:type"), "textWrapping") for br in r._r.findall(qn("w:br"))]
    return {
        "text": r.text,
        "font": r.font.name,
        "size": r.font.size.pt if r.font.size is not None else None,
        "bold": bool(r.font.bold),
        "breaks": brs,
    }


def paragraph(p):
    return {
        "text": p.text,
        "alignment": int(p.alignment) if p.alignment is not None else None,
        "space_before": p.paragraph_format.space_before.pt if p.paragraph_format.space_before is not None else None,
        "space_after": p.paragraph_format.space_after.pt if p.paragraph_format.space_after is not None else None,
        "runs": [run(r) for r in p.runs],
        "ends_section": p._p.pPr is not None and p._p.pPr.find(qn("w:sectPr")) is not None,
    }


def table(t):
    tbl = t._tbl
    grid = [points(c.get(qn("w:w"))) for c in tbl.tblGrid.findall(qn("w:gridCol"))]
    pr = tbl.tblPr
    ind = pr.find(qn("w:tblInd"))
    borders = {}
    found = pr.find(qn("w:tblBorders"))
    if found is not None:
        for b in found:
            borders[b.tag.split("}")[1]] = b.get(qn("w:val"))
    rows = []
    for tr in tbl.tr_lst:
        cells = []
        for tc in tr.tc_lst:
            cell = docx.table._Cell(tc, t)
            first = cell.paragraphs[0]
            fonts = [r.font.name for p in cell.paragraphs for r in p.runs]
            sizes = [r.font.size.pt for p in cell.paragraphs for r in p.runs if r.font.size is not None]
            cells.append({
                "text": cell.text,
                "span": tc.grid_span,
                "alignment": int(first.alignment) if first.alignment is not None else None,
                "fonts": sorted(set(fonts)),
                "sizes": sorted(set(sizes)),
            })
        rows.append(cells)
    return {"grid": grid, "indent": points(ind.get(qn("w:w"))) if ind is not None else None,
            "borders": borders, "rows": rows}


def main():
    document = docx.Document(sys.argv[1])
    body = []
    tables = iter(document.tables)
    paragraphs = iter(document.paragraphs)
    for child in document.element.body.iterchildren():
        if child.tag == qn("w:p"):
            body.append({"paragraph": paragraph(next(paragraphs))})
        elif child.tag == qn("w:tbl"):
            body.append({"table": table(next(tables))})
    json.dump({"sections": [section(s) for s in document.sections], "body": body}, sys.stdout,
              ensure_ascii=False)


if __name__ == "__main__":
    main()
