// One row (or column) of a table view: a node that knows the index it currently shows.
#pragma once

#include "2d/Node.h"

#include <sys/types.h>

namespace cocos2d {
namespace extension {

class TableViewCell : public Node {
public:
    // The index of a cell that shows none.
    static constexpr ssize_t kNoIndex = -1;

    static TableViewCell* create();

    ssize_t getIdx() const { return _idx; }
    void setIdx(ssize_t idx) { _idx = idx; }
    // Forgets the index (the cell waits for reuse).
    void reset() { _idx = kNoIndex; }

private:
    ssize_t _idx = kNoIndex;
};

}  // namespace extension
}  // namespace cocos2d
