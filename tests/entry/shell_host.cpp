// The shell driving the hand-written fixture design, started like the real program.
#include "entry/model_entry.h"
#include "tests/entry/fixture_cnt.h"

int main(int argc, char** argv) {
    return tarn::entry::runModel(argc, argv, nullptr, 0, fixture::makeHostTop);
}
