#!/usr/bin/env bash
# Prints the height in pixels of the title's line of text ("3 en raya", from the top of the 3 to
# the foot of the y) in a grab of the game's window in a light look: the first run of rows from
# the top that hold dark pixels. The menu icon lies below it past a gap, the board lower still.
#
#   tests/e2e/title_height.sh GRAB.png
set -euo pipefail
width=$(identify -format %w "$1")
convert "$1" -crop "${width}x240+0+0" +repage -colorspace gray -threshold 50% txt:- |
    awk -F'[,: ]+' 'NR > 1 && /#000000/ { dark[$2] = 1 }
        END {
            for (y = 0; y < 240 && !(y in dark); y++) {}
            top = y
            while (y in dark) y++
            print y - top
        }'
