# SPDX-License-Identifier: MIT
#
# Time per insert against list length for the three containers, log-log,
# from the data report.py writes. Run with: gnuplot -e "data='...'; output='...'" plot.gp
set terminal pngcairo size 900,560 font "sans,11"
set output output
set title "Building a sorted list from values in random order"
set xlabel "length the list is built to (n)"
set ylabel "time per insert (ns)"
set logscale xy
set format x "10^{%L}"
set format y "10^{%L}"
set xrange [700:140000]
set grid xtics ytics mxtics mytics
set key top left
plot data using 1:2 with linespoints linewidth 2 pointtype 7 title "MyList<int>", \
     data using 1:3 with linespoints linewidth 2 pointtype 5 title "std::list<int>, the same walk", \
     data using 1:4 with linespoints linewidth 2 pointtype 9 title "std::multiset<int>"
