// Table views: cell layout from the data source, reuse of cells scrolled out of view, and cell touches.
#include "extension/TableView.h"

#include "base/Autoreleased.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "extension/RefGuard.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {
namespace extension {

namespace {

// Requests made from inside a pass (a data source or delegate asking for a reload or a scroll) run after
// it; a script that keeps asking is stopped after this many passes.
constexpr int kMaxPasses = 16;

// Turns a NaN, infinite, negative or zero length into 0, so each cell adds a finite, non-negative
// step and the positions stay sorted for the binary searches that follow.
float cleanLength(float value) {
    return std::isfinite(value) && value > 0 ? value : 0.0f;
}

// Raises the pass depth for the life of the scope and lowers it again on exit, also when a pass
// leaves by an exception.
struct PassScope {
    explicit PassScope(int& depth) : _depth(depth) { ++_depth; }
    ~PassScope() { --_depth; }
    int& _depth;
};

}  // namespace

TableView* TableView::create(TableViewDataSource* dataSource, Size size) {
    return create(dataSource, size, nullptr);
}

TableView* TableView::create(TableViewDataSource* dataSource, Size size, Node* container) {
    TableView* table = autoreleasedIfInit(new TableView(), &TableView::initWithViewSize, size, container);
    // The data source is set only once init has succeeded; no cells are asked for until
    // reloadData.
    if (table) table->setDataSource(dataSource);
    return table;
}

TableView::~TableView() {
    // Each shown cell carries one retain taken by install, and the touched cell one more; both are
    // given back here.
    for (auto& entry : _usedCells)
        entry.second->release();
    _usedCells.clear();
    if (_touchedCell) _touchedCell->release();
    holdInterface<TableViewDataSource>(_dataSource, nullptr);
    holdInterface<TableViewDelegate>(_tableDelegate, nullptr);
}

bool TableView::initWithViewSize(Size size, Node* container) {
    if (!ScrollView::initWithViewSize(size, container)) return false;
    // Tables scroll vertically by default, and the container has no size until the first reload
    // lays the cells out.
    _direction = Direction::VERTICAL;
    if (_container) _container->setContentSize(Size::ZERO);
    return true;
}

void TableView::setDataSource(TableViewDataSource* source) {
    holdInterface(_dataSource, source);
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    holdInterface(_tableDelegate, delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == _fillOrder) return;
    _fillOrder = order;
    // Before the first layout the order is only stored; the first reloadData uses it.
    if (_laidOut) reloadData();
}

// ---- geometry (of the layout the positions were made for) ----

float TableView::visibleLength() const {
    // Gives the view's length in content points: a view 300 high at a container scale of 2 shows
    // 150. A non-positive scale gives 0.
    if (!_container) return 0.0f;
    if (_laidOutVertical) {
        const float sy = _container->getScaleY();
        return sy > 0 ? _viewSize.height / sy : 0.0f;
    }
    const float sx = _container->getScaleX();
    return sx > 0 ? _viewSize.width / sx : 0.0f;
}

// Bottom-up puts cell 0 at container y 0, so the distance is the negated offset. Top-down puts
// cell 0 at the container's top: with content 1000, view 300, scale 1 and offset -700, the view's
// top sits at 1000 and the result is 1000 - (300 + 700) = 0.
float TableView::scrolledFromStart() const {
    if (!_container) return 0.0f;
    const Vec2 offset = getContentOffset();
    if (_laidOutVertical) {
        const float sy = _container->getScaleY();
        if (sy <= 0) return 0.0f;
        if (_laidOutOrder == VerticalFillOrder::BOTTOM_UP) return -offset.y / sy;
        return _container->getContentSize().height - (_viewSize.height - offset.y) / sy;
    }
    const float sx = _container->getScaleX();
    return sx > 0 ? -offset.x / sx : 0.0f;
}

void TableView::scrollToFromStart(float distance) {
    if (!_container) return;
    const float total = _positions.empty() ? 0.0f : _positions.back();
    // Keeps the distance between 0 and the content length minus the visible length: 0 to 700 for
    // 1000 of cells in a 300 view, and only 0 when the cells fit. placeContainer sends no scroll
    // notice, so a reload does not scroll recursively.
    distance = std::min(std::max(distance, 0.0f), std::max(0.0f, total - visibleLength()));
    if (_laidOutVertical) {
        const float sy = _container->getScaleY();
        if (_laidOutOrder == VerticalFillOrder::BOTTOM_UP)
            placeContainer(Vec2(0.0f, -distance * sy));
        else
            placeContainer(
                Vec2(0.0f, _viewSize.height - (_container->getContentSize().height - distance) * sy));
    } else {
        placeContainer(Vec2(-distance * _container->getScaleX(), 0.0f));
    }
}

// The point is measured from the cell-0 end; a NaN fails the test below. upper_bound finds the
// first start past it, so with positions {0, 50, 50, 120} a distance of 60 gives cell 2, and the
// empty cell 1 is never hit.
ssize_t TableView::indexAt(Vec2 point) const {
    if (!_container || _cellCount == 0) return TableViewCell::kNoIndex;
    float along = point.x;
    if (_laidOutVertical)
        along = _laidOutOrder == VerticalFillOrder::BOTTOM_UP ? point.y
                                                              : _container->getContentSize().height - point.y;
    if (!(along >= 0) || along >= _positions.back()) return TableViewCell::kNoIndex;
    auto it = std::upper_bound(_positions.begin(), _positions.end(), along);
    return static_cast<ssize_t>(it - _positions.begin()) - 1;
}

Vec2 TableView::cellPosition(ssize_t idx) const {
    // Needs an index in [0, _cellCount), since the entry after it is read too.
    const float start = _positions[static_cast<size_t>(idx)];
    if (!_laidOutVertical) return Vec2(start, 0.0f);
    if (_laidOutOrder == VerticalFillOrder::BOTTOM_UP) return Vec2(0.0f, start);
    // Top-down cells are placed from the top: with a height of 120, cell 0 spanning 0 to 50 sits
    // at y 70.
    return Vec2(0.0f, _container->getContentSize().height - _positions[static_cast<size_t>(idx) + 1]);
}

// ---- cells ----

TableViewCell* TableView::dequeueCell() {
    if (_freeCells.empty()) return nullptr;
    // The oldest waiting cell is handed out. It is retained before the queue drops it and
    // autoreleased, so the caller gets it alive without owning it.
    TableViewCell* cell = _freeCells.at(0);
    cell->retain();
    _freeCells.erase(0);
    cell->autorelease();
    return cell;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    auto it = _usedCells.find(idx);
    return it == _usedCells.end() ? nullptr : it->second;
}

void TableView::updateCellAtIndex(ssize_t idx) {
    // Out-of-range indexes do nothing. Emptying the slot makes the layout pass ask the data source
    // again, but only when that index is in view.
    if (idx < 0 || idx >= _cellCount) return;
    RefGuard keep(this);
    if (TableViewCell* cell = cellAtIndex(idx)) recycle(idx, cell);
    runPasses(false);
}

void TableView::reloadData() {
    RefGuard keep(this);
    // Inside a pass the reload is only queued. Its scroll notice is then left to the call that
    // runs the pass.
    const bool deferred = _passDepth > 0;
    runPasses(true);
    if (!deferred) notifyScrolled();
}

void TableView::onScrolled() {
    RefGuard keep(this);
    // The cells for the new offset are laid out before any delegate hears of the scroll.
    runPasses(false);
    notifyScrolled();
}

void TableView::notifyScrolled() {
    if (TableViewDelegate* delegate = _tableDelegate) {
        RefGuard keepDelegate(refOf(delegate));
        delegate->scrollViewDidScroll(this);
    }
    // The base class then tells the plain scroll-view delegate.
    ScrollView::onScrolled();
}

void TableView::notifyDelegate(void (TableViewDelegate::*call)(TableView*, TableViewCell*),
                               TableViewCell* cell) {
    TableViewDelegate* delegate = _tableDelegate;
    // A missing delegate or cell makes this a no-op. Both are guarded for the length of the call,
    // in case the delegate clears itself or lets the cell go.
    if (!delegate || !cell) return;
    RefGuard keepDelegate(refOf(delegate));
    RefGuard keepCell(cell);
    (delegate->*call)(this, cell);
}

void TableView::runPasses(bool reload) {
    // A request made while a pass runs only raises a flag, which the loop below of the outermost
    // call picks up.
    if (_passDepth > 0) {
        (reload ? _reloadPending : _layoutPending) = true;
        return;
    }
    RefGuard keep(this);
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        {
            PassScope scope(_passDepth);
            if (reload)
                reloadPass();
            else
                layoutPass();
        }
        if (!_reloadPending && !_layoutPending) return;
        // A pending reload wins over a pending layout, since a reload pass ends with a layout pass
        // anyway. For example, a delegate that asks for reloadData inside tableCellWillRecycle
        // gets a second, reload pass.
        reload = _reloadPending;
        _reloadPending = _layoutPending = false;
    }
    log("TableView: its data source or delegate kept asking for new cells; stopped after %d updates",
        kMaxPasses);
}

void TableView::reloadPass() {
    TableViewDataSource* source = _dataSource;
    RefGuard keepSource(refOf(source));
    // The scroll position is kept only when the direction and fill order match the old layout;
    // otherwise the new layout starts at the beginning.
    const bool sameLayout = _laidOut && _laidOutVertical == isVertical() && _laidOutOrder == _fillOrder;
    const float distance = sameLayout ? scrolledFromStart() : 0.0f;

    // Iterates over a copy because recycle erases from _usedCells.
    const auto shown = _usedCells;
    for (const auto& entry : shown)
        recycle(entry.first, entry.second);

    // A missing data source gives no cells, and a negative count counts as zero.
    ssize_t count = source ? source->numberOfCellsInTableView(this) : 0;
    if (count < 0) count = 0;
    if (count > kMaxCells) {
        log("TableView: %zd cells asked for, showing the first %zd", count, kMaxCells);
        count = kMaxCells;
    }
    const bool vertical = isVertical();
    std::vector<float> positions;
    positions.reserve(static_cast<size_t>(count) + 1);
    positions.push_back(0.0f);
    for (ssize_t i = 0; i < count; ++i) {
        // The source is set here, since a positive count needs one.
        const Size size = source->tableCellSizeForIndex(this, i);
        positions.push_back(positions.back() + cleanLength(vertical ? size.height : size.width));
    }

    _cellCount = count;
    _positions = std::move(positions);
    _laidOut = true;
    _laidOutVertical = vertical;
    _laidOutOrder = _fillOrder;
    const float total = _positions.back();
    // The cross axis takes the view's size, and the base class sizes the container.
    ScrollView::setContentSize(vertical ? Size(_viewSize.width, total) : Size(total, _viewSize.height));
    // Restores the old distance, clamped to the new content length.
    scrollToFromStart(distance);
    // Called directly rather than through runPasses, because this already runs inside a pass.
    layoutPass();
}

void TableView::layoutPass() {
    if (!_container || !_laidOut) return;
    TableViewDataSource* source = _dataSource;
    RefGuard keepSource(refOf(source));

    const float start = scrolledFromStart();
    const float end = start + visibleLength();
    auto visible = [&](ssize_t i) {
        const float a = _positions[static_cast<size_t>(i)], b = _positions[static_cast<size_t>(i) + 1];
        // A cell overlaps [start, end). An empty cell counts when it lies at or after start: with
        // start 100 and end 400, a cell from 50 to 100 is hidden and an empty one at 100 is shown.
        return a < end && (b > start || (a == b && a >= start));
    };
    ssize_t first = 0;
    if (_cellCount > 0) {
        auto it = std::upper_bound(_positions.begin(), _positions.end(), start);
        // Positions {0, 100, 100, 100, 250} with start 100 give 3. The loop below then steps back
        // over the empty cells 2 and 1 and stops at cell 0, whose start is 0.
        first = std::max<ssize_t>(0, static_cast<ssize_t>(it - _positions.begin()) - 1);
        // Empty cells right at the start of the view are shown too.
        while (first > 0 &&
               _positions[static_cast<size_t>(first) - 1] == _positions[static_cast<size_t>(first)] &&
               _positions[static_cast<size_t>(first)] >= start)
            --first;
    }

    const auto shown = _usedCells;
    for (const auto& entry : shown)
        if (entry.first >= _cellCount || !visible(entry.first)) recycle(entry.first, entry.second);

    // Stops at the first cell that starts at or past the view's end.
    for (ssize_t i = first; i < _cellCount && _positions[static_cast<size_t>(i)] < end; ++i) {
        if (!visible(i) || _usedCells.count(i)) continue;
        // With no data source, empty slots stay empty.
        if (!source) break;
        if (TableViewCell* cell = source->tableCellAtIndex(this, i)) install(i, cell);
    }
}

void TableView::recycle(ssize_t idx, TableViewCell* cell) {
    // A cell whose will-recycle call is still running is skipped, so a delegate that recycles it
    // again from inside that call does not repeat the work.
    if (!cell || std::find(_recycling.begin(), _recycling.end(), cell) != _recycling.end()) return;
    RefGuard keepCell(cell);
    _recycling.push_back(cell);
    notifyDelegate(&TableViewDelegate::tableCellWillRecycle, cell);
    _recycling.erase(std::find(_recycling.begin(), _recycling.end(), cell));

    auto it = _usedCells.find(idx);
    // The delegate may have moved or replaced the cell. A slot that no longer holds it is left
    // alone.
    if (it == _usedCells.end() || it->second != cell) return;  // the delegate already moved it
    _usedCells.erase(it);
    // The cell is queued before the map's retain is dropped, so the queue keeps it alive. It then
    // leaves the container and forgets its index.
    if (!_freeCells.contains(cell)) _freeCells.pushBack(cell);
    cell->release();
    if (_container && cell->getParent() == _container) _container->removeChild(cell, true);
    cell->reset();
}

void TableView::install(ssize_t idx, TableViewCell* cell) {
    if (!_container) return;
    RefGuard keepCell(cell);
    // A cell shown at another index, or waiting for reuse, moves here.
    for (auto it = _usedCells.begin(); it != _usedCells.end(); ++it) {
        // A data source may return a cell shown elsewhere or still queued. It is taken out of both
        // places first, dropping the old slot's retain.
        if (it->second == cell && it->first != idx) {
            _usedCells.erase(it);
            cell->release();
            break;
        }
    }
    _freeCells.eraseObject(cell);
    TableViewCell* previous = cellAtIndex(idx);
    if (previous && previous != cell) recycle(idx, previous);
    // Recycling the previous cell ran delegate code, so the container is checked again.
    if (!_container) return;

    cell->setIdx(idx);
    cell->setPosition(cellPosition(idx));
    if (cell->getParent() != _container) {
        if (cell->getParent()) cell->removeFromParent();
        _container->addChild(cell);
    }
    // When adding the cell did not put it in the container, the cell is not tracked and keeps no
    // index.
    if (cell->getParent() != _container) {
        log("TableView: cell %zd holds the table itself and cannot be shown in it", idx);
        cell->reset();
        return;
    }
    auto& slot = _usedCells[idx];
    // A cell already in this slot keeps its single retain.
    if (slot == cell) return;
    // Any other occupant got there during the recycle call, and its retain is given back.
    if (slot) slot->release();  // replaced while the recycle call ran
    cell->retain();
    slot = cell;
}

// ---- touches ----

void TableView::releaseTouchedCell() {
    if (!_touchedCell) return;
    _touchedCell->release();
    _touchedCell = nullptr;
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    // The base class decides whether the touch is claimed. No index or an empty slot finds no
    // cell, and then nothing is highlighted.
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    RefGuard keep(this);
    releaseTouchedCell();
    if (TableViewCell* cell = cellAtIndex(indexAt(_container->convertTouchToNodeSpace(touch)))) {
        cell->retain();
        _touchedCell = cell;
        notifyDelegate(&TableViewDelegate::tableCellHighlight, cell);
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    RefGuard keep(this);
    // A finger that starts to scroll lets go of its cell before anything moves.
    if (_touchedCell && touch == _trackedTouch &&
        (_touchMoved || convertTouchToNodeSpace(touch).distance(_touchStart) >= kMoveThreshold)) {
        TableViewCell* cell = _touchedCell;
        _touchedCell = nullptr;
        notifyDelegate(&TableViewDelegate::tableCellUnhighlight, cell);
        cell->release();
    }
    ScrollView::onTouchMoved(touch, event);
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    RefGuard keep(this);
    if (_touchedCell && touch == _trackedTouch) {
        TableViewCell* cell = _touchedCell;
        _touchedCell = nullptr;
        // The touched notice needs the cell to be still shown at its index and the finger to end
        // over that same cell. A cell recycled during the press is only unhighlighted.
        const bool onCell = _container && cellAtIndex(cell->getIdx()) == cell &&
                            indexAt(_container->convertTouchToNodeSpace(touch)) == cell->getIdx();
        notifyDelegate(&TableViewDelegate::tableCellUnhighlight, cell);
        if (onCell) notifyDelegate(&TableViewDelegate::tableCellTouched, cell);
        cell->release();
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    RefGuard keep(this);
    // A cancelled touch only unhighlights; it is never reported as touched.
    if (_touchedCell && touch == _trackedTouch) {
        TableViewCell* cell = _touchedCell;
        _touchedCell = nullptr;
        notifyDelegate(&TableViewDelegate::tableCellUnhighlight, cell);
        cell->release();
    }
    ScrollView::onTouchCancelled(touch, event);
}

}  // namespace extension
}  // namespace cocos2d
