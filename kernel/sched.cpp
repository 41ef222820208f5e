// The scheduler, compiled as one unit from its parts: the run loop's calls into the wheel
// and the forces then keep what the compiler knows of the callees (their registers, what
// it may inline), as within one file.
#include "kernel/sched_wheel.cpp"   // the timed queue: transaction nodes, the time wheel
#include "kernel/sched_cycle.cpp"   // the simulation cycle and the run loop
#include "kernel/sched_force.cpp"   // forces of signal elements
#include "kernel/sched_commit.cpp"  // driver commits and inertial rejection
