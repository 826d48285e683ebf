# Reading a running game's minimap from a screenshot of the window. Source it; it defines
# red_mark and the regions it reads.

# The minimap: the view (grown by 200 px) at 0.14 of its size, its corner at (600, 440) for
# the picture's origin; enemies are red marks on it.
minimap=168x140+572+412
# The driven character's centre on the screen.
centre_x=368
centre_y=276

# red_mark FILE: "X Y" on the screen of the enemy the minimap shows (the centre of its red
# pixels), nothing when it shows none.
red_mark() {
    stream -map rgb -storage-type char -extract "$minimap" "$1" - 2>/dev/null | od -An -v -tu1 -w3 |
        awk -v w=168 -v ox=572 -v oy=412 '
            $1 > 200 && $2 < 70 && $3 < 70 { n++; sx += (NR - 1) % w; sy += int((NR - 1) / w) }
            END { if (n >= 6) printf "%d %d\n", ((ox + sx / n) - 600) / 0.14, ((oy + sy / n) - 440) / 0.14 }'
}

# aim_at X Y: "PX PY DISTANCE", the pointer on the line from the driven character's centre to
# the screen point X, Y, at most 250 px out (so it stays in the window), and how far the point is.
aim_at() {
    awk -v x="$1" -v y="$2" -v cx="$centre_x" -v cy="$centre_y" 'BEGIN {
        dx = x - cx; dy = y - cy; l = sqrt(dx * dx + dy * dy); if (l < 1) l = 1
        s = (l < 250 ? l : 250) / l; printf "%d %d %d\n", cx + dx * s, cy + dy * s, l }'
}
