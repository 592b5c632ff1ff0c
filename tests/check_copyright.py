#!/usr/bin/python3
"""Checks that a copyright file is in Debian's machine-readable form: a
header with Format, Files paragraphs that each give Copyright and License,
and the full text of every license they name, in the paragraph or in a
License paragraph of its own. Uses Debian's python3-debian.
Usage: check_copyright.py FILE"""
import sys

from debian.copyright import Copyright

with open(sys.argv[1], encoding="utf-8") as f:
    copyright = Copyright(f, strict=True)
if not copyright.header.format:
    sys.exit("no Format in the header")
texts = {p.license.synopsis for p in copyright.all_license_paragraphs() if p.license.text}
problems = []
for paragraph in copyright.all_files_paragraphs():
    if not paragraph.copyright:
        problems.append(f"Files: {' '.join(paragraph.files)}: no Copyright")
    if paragraph.license is None:
        problems.append(f"Files: {' '.join(paragraph.files)}: no License")
    elif not paragraph.license.text and paragraph.license.synopsis not in texts:
        problems.append(f"License {paragraph.license.synopsis}: no text")
if not list(copyright.all_files_paragraphs()):
    problems.append("no Files paragraph")
if problems:
    sys.exit("\n".join(problems))
print(f"{sys.argv[1]}: machine-readable, {len(texts)} license text(s)")
