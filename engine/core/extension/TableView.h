// A scroll view of cells in one column or row: its data source tells how many cells there are, their sizes
// and the cell to show at an index; only the cells in view exist, and cells scrolled out of view wait in a
// queue for reuse. Its delegate hears of scrolls and of touched, highlighted and recycled cells.
#pragma once

#include "extension/ScrollView.h"
#include "extension/TableViewCell.h"
#include "base/Vector.h"

#include <map>
#include <vector>

namespace cocos2d {
namespace extension {

class TableView;

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellHighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellUnhighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellWillRecycle(TableView* /*table*/, TableViewCell* /*cell*/) {}
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t /*idx*/) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* /*table*/) { return Size::ZERO; }
    // The cell to show; null shows nothing there.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableView : public ScrollView {
public:
    // Where cell 0 sits in a vertical table.
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    // More cells than this are not laid out (the count is cut, with a log line).
    static constexpr ssize_t kMaxCells = 1 << 20;

    static TableView* create(TableViewDataSource* dataSource, Size size);
    static TableView* create(TableViewDataSource* dataSource, Size size, Node* container);

    TableView() = default;
    ~TableView() override;
    // Vertical, filled bottom-up, no cells until reloadData.
    bool initWithViewSize(Size size, Node* container = nullptr) override;

    // A data source or delegate that is also an engine object is retained while set.
    TableViewDataSource* getDataSource() const { return _dataSource; }
    void setDataSource(TableViewDataSource* source);
    TableViewDelegate* getDelegate() const { return _tableDelegate; }
    void setDelegate(TableViewDelegate* delegate);

    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }
    // A change reloads the cells.
    void setVerticalFillOrder(VerticalFillOrder order);

    // Recycles every cell, asks the data source for the count and each size, keeps the scroll position
    // (from the start of the content; the start at first), then asks for the cells in view. Asked from a
    // data-source or delegate call, it runs once that call has returned.
    void reloadData();
    // A cell waiting for reuse (autoreleased), or null.
    TableViewCell* dequeueCell();
    // The cell shown at the index, or null.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // Recycles the cell at the index and asks the data source for it again.
    void updateCellAtIndex(ssize_t idx);
    // Cells waiting for reuse.
    ssize_t getFreeCellCount() const { return _freeCells.size(); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    void onScrolled() override;

private:
    bool isVertical() const { return _direction != Direction::HORIZONTAL; }
    // How far the view has scrolled from the cell-0 end of the content, in content points.
    float scrolledFromStart() const;
    float visibleLength() const;
    void scrollToFromStart(float distance);
    // Index of the cell under a container point, or kNoIndex.
    ssize_t indexAt(Vec2 containerPoint) const;
    Vec2 cellPosition(ssize_t idx) const;

    // The work of reloadData and of a scroll, never nested: requests made meanwhile are run afterwards.
    void runPasses(bool reload);
    void reloadPass();
    void layoutPass();
    void recycle(ssize_t idx, TableViewCell* cell);
    void install(ssize_t idx, TableViewCell* cell);
    void notifyDelegate(void (TableViewDelegate::*call)(TableView*, TableViewCell*), TableViewCell* cell);
    // The table delegate, then a plain scroll-view delegate, hear of a scroll.
    void notifyScrolled();
    void releaseTouchedCell();

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _tableDelegate = nullptr;
    VerticalFillOrder _fillOrder = VerticalFillOrder::BOTTOM_UP;

    ssize_t _cellCount = 0;
    std::vector<float> _positions;                 // _cellCount + 1 starts along the scroll direction
    std::map<ssize_t, TableViewCell*> _usedCells;  // retained
    Vector<TableViewCell*> _freeCells;
    TableViewCell* _touchedCell = nullptr;  // retained

    // The layout the current positions were made for; another one starts at the beginning.
    bool _laidOut = false;
    bool _laidOutVertical = true;
    VerticalFillOrder _laidOutOrder = VerticalFillOrder::BOTTOM_UP;

    std::vector<TableViewCell*> _recycling;  // cells whose will-recycle call is running
    int _passDepth = 0;
    bool _reloadPending = false;
    bool _layoutPending = false;
};

}  // namespace extension
}  // namespace cocos2d
