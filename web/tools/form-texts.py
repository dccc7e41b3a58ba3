#!/usr/bin/env python3
"""Writes the texts of the desktop's Qt Designer forms as a C++ table for the page, so that the
page shows the forms' own words and never a copy of them.

    form-texts.py OUT.inc FORM.ui...

Each row is (form class, key, text, column): the key is the widget's name for its text or
title, "windowTitle" for the form's own title, "name.property" for a tool tip or an accessible
name, and a list view's column headings are rows of their own, in order, marked as columns.
The text is the form's English as it stands (mnemonics included): the engine translates it with
the form's class as its context, which is the context the desktop's translations give it."""
import sys
import xml.etree.ElementTree as ET

NAMED = {"text", "title", "windowTitle"}          # the widget's own words: keyed by its name
SIDE = {"toolTip", "accessibleName"}              # keyed "name.property"


def literal(text):
    out = []
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ord(ch) < 0x20:
            out.append("\\x%02x\"\"" % ord(ch))
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def rows_of(path):
    root = ET.parse(path).getroot()
    form = root.findtext("class")
    top = root.find("widget")
    rows = []

    def text_of(prop):
        s = prop.find("string")
        if s is None or not s.text or s.get("notr") == "true":
            return None
        return s.text

    def walk(widget):
        name = widget.get("name")
        for child in widget:
            if child.tag == "property":
                text, prop = text_of(child), child.get("name")
                if text is None:
                    continue
                if prop == "windowTitle" and widget is top:
                    rows.append((form, "windowTitle", text, False))
                elif prop in NAMED:
                    rows.append((form, name, text, False))
                elif prop in SIDE:
                    rows.append((form, f"{name}.{prop}", text, False))
            elif child.tag == "attribute" and child.get("name") == "title":
                text = text_of(child)
                if text is not None:
                    rows.append((form, f"{name}.title", text, False))
            elif child.tag == "column":
                for prop in child.findall("property"):
                    text = text_of(prop)
                    if prop.get("name") == "text" and text is not None:
                        rows.append((form, f"{name}.columns", text, True))
        for child in widget.iter():
            if child is not widget and child.tag == "widget" and parent_widget(child) is widget:
                walk(child)

    parents = {c: p for p in root.iter() for c in p}

    def parent_widget(w):
        p = parents.get(w)
        while p is not None and p.tag != "widget":
            p = parents.get(p)
        return p

    walk(top)
    return rows


def main():
    out, forms = sys.argv[1], sys.argv[2:]
    lines = ["// Made by web/tools/form-texts.py from the desktop's forms: do not edit."]
    for path in forms:
        for form, key, text, column in rows_of(path):
            lines.append("    {%s, %s, %s, %s}," % (literal(form), literal(key), literal(text),
                                                    "true" if column else "false"))
    text = "\n".join(lines) + "\n"
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
