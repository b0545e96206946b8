// A NullKit whose next draws can be dictated: the learning step's first draw
// picks the table, and the magic table targets want the table they wrote.
#pragma once

#include <deque>
#include <memory>

#include "platform/NullKit.h"

namespace tablekit {

class TableRandom : public NullRandom {
public:
    explicit TableRandom(std::deque<int>& script) : script(script) {}
    int Rand(int n) override {
        if (script.empty()) return NullRandom::Rand(n);
        int v = script.front();
        script.pop_front();
        return v;
    }
    std::deque<int>& script;
};

class TableKit : public NullKit {
public:
    TableKit() { Use(std::make_unique<TableRandom>(script)); }
    std::deque<int> script;
};

}  // namespace tablekit
