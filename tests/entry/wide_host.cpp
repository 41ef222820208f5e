// The shell driving the fixture of wide vectors, started like the real program.
#include "entry/model_entry.h"
#include "tests/entry/fixture_wide.h"

int main(int argc, char** argv) {
    return tarn::entry::runModel(argc, argv, nullptr, 0, fixture_wide::makeHostTop);
}
