# The design as elaboration builds it: every instance, signal and process, in order.
foreach kind {instances signals processes} {
    set paths [find $kind /*]
    echo "$kind: [llength $paths]"
    foreach p $paths { echo $p }
}
