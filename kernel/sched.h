// Scheduler internals shared by the wheel (sched_wheel.cpp), the cycle (sched_cycle.cpp)
// and forces (sched_force.cpp).
#pragma once

#include "kernel/kernel_impl.h"

namespace tarn {

inline constexpr long long kMax = TarnStandardPkg::MaxLongLong;  // TIME'HIGH

// An ended force that no queue entry and no due step points to is used again.
inline void recycleForce(Force* f) {
    if (f->active || f->refs || f->fires) return;
    f->nextFree = g.freeForces;
    g.freeForces = f;
}

// Ends a force: its queued steps die, and it leaves the lists of active forces.
void killEntries(Force* f);
// The force's next step: its values onto its elements, its following step queued.
void fireForce(Force* f);

}  // namespace tarn
