#!/usr/bin/env bash
# Turns the contract texts (resources/contracts/hyhtN.txt, UTF-8, first line
# the title) into RTF documents that word processors open as .doc files.
# Non-ASCII characters become \uN? escapes, so the files are plain ASCII.
set -euo pipefail
cd "$(dirname "$0")/../../resources/contracts"
for txt in hyht[1-5].txt; do
  perl -CSD -Mutf8 -e '
    my @lines = <STDIN>;
    chomp @lines;
    sub esc { my $s = shift; $s =~ s/([\\{}])/\\$1/g;
              $s =~ s/([^\x00-\x7f])/ my $c = ord($1); $c -= 65536 if $c > 32767; "\\u$c?" /ge; $s }
    my $title = shift @lines;
    print "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\n";
    print "\\paperw11906\\paperh16838\\margl1800\\margr1800\\margt1440\\margb1440\n";
    print "\\pard\\qc\\sb240\\sa360\\b\\fs36 ", esc($title), "\\b0\\par\n";
    print "\\pard\\ql\\sl360\\slmult1\\sa120\\fs24 ", esc($_), "\\par\n" for @lines;
    print "}\n";
  ' < "$txt" > "${txt%.txt}.rtf"
done
