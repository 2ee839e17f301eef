// Table view cells.
#include "extension/TableViewCell.h"

#include "base/Autoreleased.h"

namespace cocos2d {
namespace extension {

TableViewCell* TableViewCell::create() {
    return autoreleasedIfInit(new TableViewCell(), &TableViewCell::init);
}

}  // namespace extension
}  // namespace cocos2d
