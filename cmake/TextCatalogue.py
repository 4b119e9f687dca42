#!/usr/bin/env python3
"""Turns a Qt Linguist .ts file into a C++ table of translations, so that the
program without Qt speaks the same languages as the one with windows.

Usage: TextCatalogue.py INPUT.ts OUTPUT.cpp FUNCTION

OUTPUT.cpp defines `std::span<const CatalogueEntry> nimbrela::FUNCTION()`
(base/TextCatalogue.h): the messages sorted bytewise by context, then source
text. It keeps what `lrelease -nounfinished` keeps and uiText can ask for:
finished, non-empty translations. Unfinished, vanished and obsolete messages
stay untranslated; of a plural message the first form is kept (what a translator
answers without a count), of length variants the first (the longest). uiText
asks without a disambiguating comment, so a text found twice in a context keeps
its first translation.
"""

import os
import sys
import xml.etree.ElementTree as ElementTree


def element_text(element):
    """The text of `element` with Qt's <byte value="xd"/> characters, which XML
    cannot carry as they are, put back."""
    if element is None:
        return ""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            value = child.get("value", "")
            parts.append(chr(int(value[1:], 16) if value.startswith("x") else int(value)))
        parts.append(child.tail or "")
    return "".join(parts)


def translation_text(translation):
    forms = translation.findall("numerusform")
    if forms:
        translation = forms[0]
    variants = translation.findall("lengthvariant")
    if variants:
        translation = variants[0]
    return element_text(translation)


def read_messages(path):
    """(context, source, translation) of every message uiText finds translated."""
    kept = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = element_text(context.find("name"))
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete"):
                continue
            text = translation_text(translation)
            if not text:
                continue
            key = (name, element_text(message.find("source")))
            if key in kept:
                print(f"{path}: {key[0]}: the text is translated twice, the first is kept: {key[1]!r}", file=sys.stderr)
                continue
            kept[key] = text
    return sorted(((c, s, t) for (c, s), t in kept.items()), key=lambda m: (m[0].encode(), m[1].encode()))


def cpp_literal(text):
    """A C++ string literal of `text` in UTF-8. Control characters are written as
    three-digit octal escapes, which never run into the characters after them; a
    question mark after another is escaped, so that no compiler reads a trigraph."""
    out = ['"']
    previous = ""
    for ch in text:
        if ch == '"' or ch == "\\" or (ch == "?" and previous == "?"):
            out.append("\\" + ch)
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\t":
            out.append("\\t")
        elif ord(ch) < 0x20 or ord(ch) == 0x7F:
            out.append(f"\\{ord(ch):03o}")
        else:
            out.append(ch)
        previous = ch
    out.append('"')
    return "".join(out)


def cpp_source(messages, source_name, function):
    lines = [
        f"// Generated from {source_name} by cmake/TextCatalogue.py; edit the .ts file instead.",
        '#include "base/TextCatalogue.h"',
        "",
        "namespace nimbrela {",
        "",
    ]
    if messages:
        lines.append("namespace {")
        lines.append("constexpr CatalogueEntry kEntries[] = {")
        for context, source, translation in messages:
            lines.append(f"    {{{cpp_literal(context)}, {cpp_literal(source)}, {cpp_literal(translation)}}},")
        lines.append("};")
        lines.append("}  // namespace")
        lines.append("")
        lines.append(f"std::span<const CatalogueEntry> {function}() {{ return kEntries; }}")
    else:
        lines.append(f"std::span<const CatalogueEntry> {function}() {{ return {{}}; }}")
    lines += ["", "}  // namespace nimbrela", ""]
    return "\n".join(lines)


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    input_path, output_path, function = argv[1:]
    try:
        messages = read_messages(input_path)
    except (OSError, ElementTree.ParseError, ValueError) as error:
        print(f"{input_path}: {error}", file=sys.stderr)
        return 1
    text = cpp_source(messages, os.path.basename(input_path), function)
    # Written beside and renamed, so that a failed write leaves no half table.
    partial = output_path + ".part"
    try:
        with open(partial, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
        os.replace(partial, output_path)
    except OSError as error:
        print(f"{output_path}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
