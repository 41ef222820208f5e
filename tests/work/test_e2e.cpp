// Carries test_e2e.cmake: the end-to-end runs of the whole design are Tcl scripts that
// the program runs (e2e_*.tcl); this program holds no tests of its own.
