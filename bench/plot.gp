# SPDX-License-Identifier: MIT
#
# Two panels, log-log, from the data report.py writes: time per insert
# against list length for the three containers, and time per listed value
# for MyList forward and backward beside the standard containers, with the
# length up to which the backward listing recurses marked. Run with:
#   gnuplot -e "data='insert.dat'; listing='listing.dat'; output='bench.png'; recursion=200" plot.gp
set terminal pngcairo size 900,1040 font "sans,11"
set output output
set multiplot layout 2,1
set logscale xy
set format x "10^{%L}"
set grid xtics ytics mxtics mytics
set key top left

set title "Building a sorted list from values in random order"
set xlabel "length the list is built to (n)"
set ylabel "time per insert (ns)"
set format y "10^{%L}"
set xrange [700:140000]
plot data using 1:2 with linespoints linewidth 2 pointtype 7 title "MyList<int>", \
     data using 1:3 with linespoints linewidth 2 pointtype 5 title "std::list<int>, the same walk", \
     data using 1:4 with linespoints linewidth 2 pointtype 9 title "std::multiset<int>"

set title "Listing a list of n values, each value on a line of its own, flushed"
set xlabel "length of the list (n)"
set ylabel "time per value (ns)"
unset logscale y
set format y "%g"
set xrange [70:14000000]
set yrange [0:*]
set key top center opaque
# The backward listing recurses once per value up to `recursion` values,
# and over 4096 marks a level beyond.
set arrow from recursion, graph 0 to recursion, graph 1 nohead dashtype 2
set label "recursion" at recursion, graph 0.5 center rotate by 90 offset -1,0
set label "marks" at recursion, graph 0.5 center rotate by 90 offset 1,0
plot listing using 1:2 with linespoints linewidth 2 pointtype 7 title "MyList<int> in order, forward", \
     listing using 1:3 with linespoints linewidth 2 pointtype 6 title "MyList<int> in order, backward", \
     listing using 1:4 with linespoints linewidth 2 pointtype 13 title "MyList<int> scattered, forward", \
     listing using 1:5 with linespoints linewidth 2 pointtype 12 title "MyList<int> scattered, backward", \
     listing using 1:6 with linespoints linewidth 2 pointtype 5 title "std::list<int>, forward", \
     listing using 1:7 with linespoints linewidth 2 pointtype 9 title "std::multiset<int>, forward"
unset multiplot
