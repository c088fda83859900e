#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The ticket printout written the plain way with reportlab, to compare with
`pelmora-cli print tickets`: the same ticket file read, the same pages (A4,
10 mm margins, DejaVu Sans Mono at 10 points embedded, lines 15/96 inch
apart as Qt spaces that font), the heading on every page (the numbers
entered broken after a comma where the page ends), one line per ticket: its
label and its numbers drawn as two strings, the numbers at 150/96 inch or
one blank past the widest label.

Usage: reportlab_tickets.py TICKETS.tkt OUT.pdf  (needs python3-reportlab)
"""
import struct
import sys

from reportlab.lib.pagesizes import A4
from reportlab.lib.units import mm
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
UNIT = 72.0 / 96.0  # one printout unit in points


def read_tickets(path):
    data = open(path, "rb").read()
    to_wheel, count, match, per_ticket, if_drawn = struct.unpack_from("<5h", data, 25)
    chosen = struct.unpack_from("<60h", data, 35)
    at = 35 + 120
    tickets = [struct.unpack_from("<%dh" % per_ticket, data, at + 2 * per_ticket * t) for t in range(count)]
    at += 2 * per_ticket * count
    (has_bonus,) = struct.unpack_from("<h", data, at)
    bonus = struct.unpack_from("<%dh" % count, data, at + 2) if has_bonus else None
    return to_wheel, count, match, per_ticket, if_drawn, chosen[:to_wheel], tickets, bonus


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    to_wheel, count, match, per_ticket, if_drawn, chosen, tickets, bonus = read_tickets(sys.argv[1])
    pdfmetrics.registerFont(TTFont("Mono", FONT))
    width, height = A4
    margin = 10 * mm
    line = 15 * UNIT

    def text_width(text):
        return pdfmetrics.stringWidth(text, "Mono", 10)

    heading = []
    entered = "%d Numbers Entered : " % to_wheel
    for i, n in enumerate(chosen):
        piece = "%d" % n + ("," if i + 1 < len(chosen) else "")
        if i > 0 and text_width(entered + piece) > width - 2 * margin - 2 * UNIT:
            heading.append(entered)
            entered = ""
        entered += piece
    heading.append(entered)
    heading.append("Prize Guarantee : %d out of %d if %d" % (match, per_ticket, if_drawn))
    heading.append("Number of Tickets : %d " % count)
    stop = max(150 * UNIT, text_width("Ticket Number %3d :" % count) + text_width(" "))
    per_page = int((height - 2 * margin) // line) - len(heading)
    pdf = canvas.Canvas(sys.argv[2], pagesize=A4, pageCompression=1)
    t = 0
    while True:
        pdf.setFont("Mono", 10)
        y = height - margin - line
        for text in heading:
            pdf.drawString(margin + 2 * UNIT, y, text)
            y -= line
        for _ in range(per_page):
            if t >= count:
                break
            numbers = "-".join("%02d" % n for n in tickets[t])
            if bonus:
                numbers += "    %02d" % bonus[t]
            pdf.drawString(margin + 2 * UNIT, y, "Ticket Number %3d :" % (t + 1))
            pdf.drawString(margin + 2 * UNIT + stop, y, numbers)
            y -= line
            t += 1
        pdf.showPage()
        if t >= count:
            break
    pdf.save()


if __name__ == "__main__":
    main()
