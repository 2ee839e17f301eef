// A Lua engine with the compatibility globals, three retained nodes n1..n3 and helpers that describe arrays.
#pragma once

#include "CoreBindFixture.h"

#include "2d/Node.h"

class CompatTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            nodes[i] = cocos2d::Node::create();
            nodes[i]->retain();
            objectToLua(L, "cc.Node", nodes[i]);
            lua_setglobal(L, ("n" + std::to_string(i + 1)).c_str());
        }
        // From here on the fixture's own reference is the only one besides an array's.
        cocos2d::testhooks::drainPool();
        // The names of the nodes an array holds, in order ("?" for anything else).
        run(R"(function order(a)
                 local out = {}
                 for i = 0, a:count() - 1 do
                   local o = a:objectAtIndex(i)
                   out[#out + 1] = o == n1 and "n1" or o == n2 and "n2" or o == n3 and "n3" or "?"
                 end
                 return table.concat(out, ",")
               end)");
    }

    void TearDown() override {
        run("n1, n2, n3, a, b = nil, nil, nil, nil, nil");
        CoreBindTest::TearDown();
        for (cocos2d::Node*& node : nodes) {
            node->release();
            node = nullptr;
        }
    }

    int references(int node) const { return static_cast<int>(nodes[node]->getReferenceCount()); }

    cocos2d::Node* nodes[3] = {};
};
