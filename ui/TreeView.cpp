/*
 * Implements a tree of text nodes and the control that shows it. TTreeNodes owns the top nodes,
 * and each TTreeNode owns its children. A depth-first list, rebuilt only when read after a change,
 * supplies whole-tree indexes. Every structural change goes through Changed, which drops that list
 * and repaints unless an update is open. The view keeps the selected node and the top row and
 * works out the shown rows on demand from the expanded flags. It maps keys and clicks onto
 * SetExpanded and SetSelected, whose OnExpanding, OnCollapsing and OnChanging events can veto the
 * change. Deleting a node first lets the view fire OnDeletion and move the selection.
 */
#include "ui/TreeView.h"

#include <algorithm>

#include "platform/SysUtils.h"
#include "ui/UIDriver.h"

namespace ui {

// ---- TTreeNode ----

UI_IMPLEMENT_CLASS(TTreeNode)
void TTreeNode::DefineClass(TClassBuilder<TTreeNode>& c) {
    // Registers the published properties by name, so name-based access reaches SetText,
    // SetExpanded and SetSelected with their repaints and events.
    c.Prop("Expanded", &Self::Expanded, &Self::SetExpanded);
    c.Prop("ImageIndex", &Self::ImageIndex, &Self::SetImageIndex);
    c.Prop("Selected", &Self::Selected, &Self::SetSelected);
    c.Prop("SelectedIndex", &Self::SelectedIndex, &Self::SetSelectedIndex);
    c.Prop("Text", &Self::Text, &Self::SetText);
}

// Each node frees its whole subtree but does not unlink itself from a sibling vector, so
// TTreeNodes::Delete erases it from its siblings before deleting it.
TTreeNode::~TTreeNode() {
    for (TTreeNode* child : children_)
        delete child;
}

// The view is reached through the node list; this returns null once the view's destructor has
// cleared the list's owner.
TCustomTreeView* TTreeNode::TreeView() const {
    return owner_ ? owner_->Owner() : nullptr;
}

void TTreeNode::SetText(const std::string& text) {
    text_ = text;
    // Only a repaint is needed here: the text does not change the tree's shape, so the cached
    // depth-first list stays valid.
    if (TCustomTreeView* tv = TreeView()) tv->Invalidate();
}

TTreeNode* TTreeNode::Item(int index) const {
    if (index < 0 || index >= Count())
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return children_[static_cast<size_t>(index)];
}

// Linear search of the sibling vector; the third child gives 2, and a node missing from the vector
// gives the sibling count.
int TTreeNode::Index() const {
    const auto& siblings = parent_ ? parent_->children_ : owner_->roots_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Counts ancestors, so a child of a top node is at level 1.
int TTreeNode::Level() const {
    int level = 0;
    for (const TTreeNode* p = parent_; p; p = p->parent_)
        ++level;
    return level;
}

// Position in the depth-first list of all nodes, collapsed ones included; Flat rebuilds that list
// first if a change has invalidated it.
int TTreeNode::AbsoluteIndex() const {
    const auto& flat = owner_->Flat();
    return static_cast<int>(std::find(flat.begin(), flat.end(), this) - flat.begin());
}

// Each call searches again through Index; the last sibling gets nullptr.
TTreeNode* TTreeNode::GetNextSibling() const {
    const auto& siblings = parent_ ? parent_->children_ : owner_->roots_;
    const size_t i = static_cast<size_t>(Index()) + 1;
    return i < siblings.size() ? siblings[i] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
    const auto& siblings = parent_ ? parent_->children_ : owner_->roots_;
    const int i = Index();
    return i > 0 ? siblings[static_cast<size_t>(i - 1)] : nullptr;
}

// The order matters: the no-change check, then the veto event, then the selection move and
// repaint, and only then the flag. A vetoed change leaves everything as it was. Without a view,
// only the flag changes.
void TTreeNode::SetExpanded(bool expanded) {
    if (expanded == expanded_) return;
    if (TCustomTreeView* tv = TreeView()) {
        bool allow = true;
        (expanded ? tv->OnExpanding : tv->OnCollapsing)(tv, this, allow);
        if (!allow) return;
        // Collapsing a branch that holds the selection selects the branch.
        if (!expanded && tv->selected_ && tv->selected_ != this)
            for (TTreeNode* p = tv->selected_->parent_; p; p = p->parent_)
                if (p == this) {
                    // OnChanging can refuse this selection too; the collapse still goes ahead.
                    tv->SetSelected(this);
                    break;
                }
        tv->Invalidate();
    }
    expanded_ = expanded;
}

// Pre-order: the node opens before its children do.
void TTreeNode::Expand(bool recurse) {
    SetExpanded(true);
    if (recurse)
        for (TTreeNode* child : children_)
            child->Expand(true);
}

// Post-order: children close first and the node itself last.
void TTreeNode::Collapse(bool recurse) {
    if (recurse)
        for (TTreeNode* child : children_)
            child->Collapse(true);
    SetExpanded(false);
}

bool TTreeNode::Selected() const {
    const TCustomTreeView* tv = TreeView();
    return tv && tv->selected_ == this;
}

// Selecting goes through the view so OnChanging may veto it; deselecting clears the selection only
// when this node holds it.
void TTreeNode::SetSelected(bool selected) {
    TCustomTreeView* tv = TreeView();
    if (!tv) return;
    if (selected)
        tv->SetSelected(this);
    else if (tv->selected_ == this)
        tv->SetSelected(nullptr);
}

// The node's own flag plays no part, and a top node is always visible.
bool TTreeNode::IsVisible() const {
    for (const TTreeNode* p = parent_; p; p = p->parent_)
        if (!p->expanded_) return false;
    return true;
}

// Opens every ancestor, nearest first, then scrolls topIndex_ just enough. For example, with
// ClientHeight 170 and ItemHeight 17 there are 10 rows; a node on row 14 with topIndex_ 0 moves
// topIndex_ to 5, so it becomes the bottom row. There is no repaint here; SetSelected does that.
void TTreeNode::MakeVisible() {
    for (TTreeNode* p = parent_; p; p = p->parent_)
        p->SetExpanded(true);
    TCustomTreeView* tv = TreeView();
    if (!tv) return;
    const auto visible = tv->VisibleNodes();
    const int row = static_cast<int>(std::find(visible.begin(), visible.end(), this) - visible.begin());
    // At least one row, so a client area shorter than an item still scrolls sensibly.
    const int rows = std::max(1, tv->ClientHeight() / tv->ItemHeight());
    if (row < tv->topIndex_) tv->topIndex_ = row;
    if (row >= tv->topIndex_ + rows) tv->topIndex_ = row - rows + 1;
}

// Gives an empty rect without a view or when an ancestor is collapsed. Rows are counted from
// topIndex_, so a node scrolled above the top gets a negative Top. When textOnly is false the
// result is the full-width band of the row.
TRect TTreeNode::DisplayRect(bool textOnly) const {
    const TCustomTreeView* tv = TreeView();
    if (!tv || !IsVisible()) return {};
    const auto visible = tv->VisibleNodes();
    const int row =
        static_cast<int>(std::find(visible.begin(), visible.end(), this) - visible.begin()) - tv->topIndex_;
    const int h = tv->ItemHeight();
    if (!textOnly) return Rect(0, row * h, tv->ClientWidth(), (row + 1) * h);
    // Indentation plus room for an image. For example, level 1 with ShowRoot, indent 19 and an
    // image list gives 2*19+18 = 56. The rect is the text width plus 4 wide.
    const int left = (Level() + (tv->showRoot_ ? 1 : 0)) * tv->indent_ + (tv->images_ ? 18 : 0);
    return Rect(left, row * h, left + TextWidthOf(*tv->Font(), text_) + 4, (row + 1) * h);
}

// Goes through the owner so the view is told and the sibling vector updated; the node is freed and
// must not be used afterwards.
void TTreeNode::Delete() {
    owner_->Delete(this);
}

// ---- TTreeNodes ----

UI_IMPLEMENT_CLASS(TTreeNodes)
void TTreeNodes::DefineClass(TClassBuilder<TTreeNodes>&) {}

// Deletes the top nodes directly, without NodeRemoved or OnDeletion, unlike Clear.
TTreeNodes::~TTreeNodes() {
    for (TTreeNode* node : roots_)
        delete node;
}

// Positions past the end append, so SIZE_MAX or the sibling count both add as last; the node
// starts collapsed, and Changed drops the cached order.
TTreeNode* TTreeNodes::InsertAt(TTreeNode* parent, size_t position, const std::string& text) {
    auto* node = new TTreeNode(this);
    node->parent_ = parent;
    node->text_ = text;
    auto& siblings = SiblingsOf(parent);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(position, siblings.size())),
                    node);
    Changed();
    return node;
}

// The sibling only chooses the level; the node goes after the last node of that level.
TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& text) {
    TTreeNode* parent = sibling ? sibling->parent_ : nullptr;
    return InsertAt(parent, SiblingsOf(parent).size(), text);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const std::string& text) {
    return InsertAt(sibling ? sibling->parent_ : nullptr, 0, text);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text) {
    return InsertAt(parent, SiblingsOf(parent).size(), text);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const std::string& text) {
    return InsertAt(parent, 0, text);
}

// Takes the sibling's current position, so the new node lands directly before it; a null sibling
// appends a top node.
TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const std::string& text) {
    if (!sibling) return Add(nullptr, text);
    return InsertAt(sibling->parent_, static_cast<size_t>(sibling->Index()), text);
}

// Nodes of another list and null are ignored. NodeRemoved runs while the node is still linked, so
// it can still find siblings and the parent to take the selection. Only then is the node unlinked,
// its subtree freed and Changed called.
void TTreeNodes::Delete(TTreeNode* node) {
    if (!node || node->owner_ != this) return;
    if (owner_) owner_->NodeRemoved(node);
    auto& siblings = SiblingsOf(node->parent_);
    siblings.erase(std::find(siblings.begin(), siblings.end(), node));
    delete node;
    Changed();
}

// Each top node goes through Delete, so OnDeletion fires for every node; taking the back avoids
// shifting the vector.
void TTreeNodes::Clear() {
    while (!roots_.empty())
        Delete(roots_.back());
}

// A call without an open update does nothing; after two BeginUpdate calls only the second
// EndUpdate repaints.
void TTreeNodes::EndUpdate() {
    if (updating_ > 0 && --updating_ == 0) Changed();
}

// The cache is dropped even during an update, so Count and Item stay correct; only the repaint
// waits.
void TTreeNodes::Changed() {
    flatValid_ = false;
    if (owner_ && updating_ == 0) owner_->Invalidate();
}

// Iterative pre-order walk: children are pushed in reverse so the first child is popped first. For
// example, top nodes A(B,C) and D give A, B, C, D.
const std::vector<TTreeNode*>& TTreeNodes::Flat() const {
    if (!flatValid_) {
        flat_.clear();
        std::vector<TTreeNode*> stack(roots_.rbegin(), roots_.rend());
        while (!stack.empty()) {
            TTreeNode* node = stack.back();
            stack.pop_back();
            flat_.push_back(node);
            stack.insert(stack.end(), node->children_.rbegin(), node->children_.rend());
        }
        flatValid_ = true;
    }
    return flat_;
}

int TTreeNodes::Count() const {
    return static_cast<int>(Flat().size());
}

TTreeNode* TTreeNodes::Item(int index) const {
    if (index < 0 || index >= Count())
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return Flat()[static_cast<size_t>(index)];
}

// Unlike Item, out-of-range indexes give null instead of raising.
TPersistent* TTreeNodes::Element(int index) const {
    return index >= 0 && index < Count() ? Item(index) : nullptr;
}

// ---- TCustomTreeView ----

UI_IMPLEMENT_CLASS(TCustomTreeView)
void TCustomTreeView::DefineClass(TClassBuilder<TCustomTreeView>& c) {
    c.Message<&Self::WMLButtonDown>(WM_LBUTTONDOWN);
    c.Message<&Self::WMLButtonDblClk>(WM_LBUTTONDBLCLK);
    // The left-button release goes to WMButtonUp.
    c.Message<&Self::WMButtonUp>(WM_LBUTTONUP);
}

// The view creates and owns its node list, which the destructor frees.
TCustomTreeView::TCustomTreeView(TComponent* owner) : TCustomControl(owner), items_(new TTreeNodes(this)) {
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
}

// Clearing the selection and the list's owner first makes TreeView() of every node return null
// while the nodes are freed.
TCustomTreeView::~TCustomTreeView() {
    selected_ = nullptr;
    items_->owner_ = nullptr;
    delete items_;
}

// SetImages asks for this notice, so a destroyed image list is forgotten instead of being drawn
// from.
void TCustomTreeView::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation == opRemove && component == images_) images_ = nullptr;
}

void TCustomTreeView::SetImages(TCustomImageList* images) {
    images_ = images;
    if (images) images->FreeNotification(this);
    Invalidate();
}

void TCustomTreeView::SetShowLines(bool show) {
    showLines_ = show;
    Invalidate();
}
void TCustomTreeView::SetShowRoot(bool show) {
    showRoot_ = show;
    Invalidate();
}
void TCustomTreeView::SetShowButtons(bool show) {
    showButtons_ = show;
    Invalidate();
}
void TCustomTreeView::SetHideSelection(bool hide) {
    hideSelection_ = hide;
    Invalidate();
}
void TCustomTreeView::SetIndent(int indent) {
    // Negative indents are clamped to 0.
    indent_ = std::max(indent, 0);
    Invalidate();
}

// Reselecting the current node fires nothing. Only a non-null node asks OnChanging, so clearing
// the selection cannot be vetoed. The new node is scrolled into view before OnChange fires.
void TCustomTreeView::SetSelected(TTreeNode* node) {
    if (node == selected_) return;
    if (node) {
        bool allow = true;
        OnChanging(this, node, allow);
        if (!allow) return;
    }
    selected_ = node;
    if (node) node->MakeVisible();
    Invalidate();
    OnChange(this, node);
}

// Recursing first fires OnDeletion for children before their parent. A removed selection falls to
// the next sibling, then the previous one, then the parent. selected_ is cleared first, so a
// vetoed choice or no candidate leaves nothing selected.
void TCustomTreeView::NodeRemoved(TTreeNode* node) {
    // The node and its children go; a selection among them moves to what remains.
    for (TTreeNode* child : node->children_)
        NodeRemoved(child);
    OnDeletion(this, node);
    if (selected_ == node) {
        TTreeNode* next = node->GetNextSibling();
        if (!next) next = node->GetPrevSibling();
        if (!next) next = node->parent_;
        selected_ = nullptr;
        if (next) SetSelected(next);
    }
}

// The same walk as TTreeNodes::Flat, but it descends only into expanded nodes; the result is
// rebuilt on every call, not cached.
std::vector<TTreeNode*> TCustomTreeView::VisibleNodes() const {
    std::vector<TTreeNode*> out;
    std::vector<TTreeNode*> stack(items_->roots_.rbegin(), items_->roots_.rend());
    while (!stack.empty()) {
        TTreeNode* node = stack.back();
        stack.pop_back();
        out.push_back(node);
        if (node->expanded_) stack.insert(stack.end(), node->children_.rbegin(), node->children_.rend());
    }
    return out;
}

// Only y is used: for example, with ItemHeight 17 and topIndex_ 2, y = 40 gives row 4. A negative
// y or a row past the end gives null.
TTreeNode* TCustomTreeView::GetNodeAt(int x, int y) const {
    (void)x;
    const auto visible = VisibleNodes();
    const int row = y / ItemHeight() + topIndex_;
    return y >= 0 && row < static_cast<int>(visible.size()) ? visible[static_cast<size_t>(row)] : nullptr;
}

void TCustomTreeView::FullExpand() {
    for (TTreeNode* node : items_->roots_)
        node->Expand(true);
}

void TCustomTreeView::FullCollapse() {
    for (TTreeNode* node : items_->roots_)
        node->Collapse(true);
}

// row is the selection's place among the shown rows, or -1 without one. select clamps, so Up on
// the first row stays put. A key that the inherited handler set to 0 is ignored.
void TCustomTreeView::KeyDown(Word& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    const auto visible = VisibleNodes();
    if (visible.empty() || key == 0) return;
    const int row =
        selected_ ? static_cast<int>(std::find(visible.begin(), visible.end(), selected_) - visible.begin())
                  : -1;
    const auto select = [&](int r) {
        SetSelected(visible[static_cast<size_t>(std::clamp(r, 0, static_cast<int>(visible.size()) - 1))]);
    };
    switch (key) {
        case VK_UP:
            select(row - 1);
            break;
        case VK_DOWN:
            select(row + 1);
            break;
        case VK_HOME:
            select(0);
            break;
        case VK_END:
            select(static_cast<int>(visible.size()) - 1);
            break;
        case VK_RIGHT:
            // Expands, or goes to the first child of an expanded node.
            if (selected_ && selected_->HasChildren()) {
                if (!selected_->Expanded())
                    selected_->SetExpanded(true);
                else
                    SetSelected(selected_->GetFirstChild());
            }
            break;
        // Closes an expanded node; otherwise moves to the parent.
        case VK_LEFT:
            if (selected_ && selected_->Expanded())
                selected_->SetExpanded(false);
            else if (selected_ && selected_->Parent())
                SetSelected(selected_->Parent());
            break;
        default:
            // Any other key selects the first row when nothing is selected.
            if (row < 0) select(0);
            break;
    }
}

// Focus is taken before MouseDown. The button zone is one indent wide, just left of the image and
// text. For example, text.Left 56 with images and indent 19 gives x from 19 up to 38. A click
// there toggles the node without selecting it.
void TCustomTreeView::WMLButtonDown(TMessage& message) {
    const TPoint p = LParamToPoint(message.LParam);
    const TShiftState shift = TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam));
    if (CanFocus() && !Focused()) SetFocus();
    MouseDown(mbLeft, shift, p.X, p.Y);
    TTreeNode* node = GetNodeAt(p.X, p.Y);
    if (!node) return;
    // A click on the button in front of the text opens or closes the node.
    const TRect text = node->DisplayRect(true);
    if (node->HasChildren() && p.X < text.Left - (images_ ? 18 : 0) &&
        p.X >= text.Left - indent_ - (images_ ? 18 : 0)) {
        node->SetExpanded(!node->Expanded());
        return;
    }
    SetSelected(node);
}

// Toggles a node with children after DblClick, wherever on its row the click lands.
void TCustomTreeView::WMLButtonDblClk(TMessage& message) {
    const TPoint p = LParamToPoint(message.LParam);
    DblClick();
    if (TTreeNode* node = GetNodeAt(p.X, p.Y); node && node->HasChildren())
        node->SetExpanded(!node->Expanded());
}

// Every left-button release fires MouseUp and then Click, whether or not a node lies under it.
void TCustomTreeView::WMButtonUp(TMessage& message) {
    const TPoint p = LParamToPoint(message.LParam);
    MouseUp(mbLeft, TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam)), p.X, p.Y);
    Click();
}

// Draws from topIndex_ down and stops at the first row whose top falls below the client area. The
// highlight shows only while focused or when HideSelection is off.
void TCustomTreeView::Paint() {
    TCanvas* canvas = Canvas();
    canvas->FillRect(ClientRect());
    const auto visible = VisibleNodes();
    const int h = ItemHeight();
    for (size_t i = static_cast<size_t>(std::max(topIndex_, 0)); i < visible.size(); ++i) {
        const TTreeNode* node = visible[i];
        const TRect text = node->DisplayRect(true);
        if (text.Top >= ClientHeight()) break;
        canvas->SetFont(Font());
        if (showButtons_ && node->HasChildren()) {
            // The box with + or - in front of the text.
            const int cx = text.Left - (images_ ? 18 : 0) - indent_ / 2, cy = text.Top + h / 2;
            canvas->Brush()->SetColor(clBtnShadow);
            canvas->FrameRect(Rect(cx - 4, cy - 4, cx + 5, cy + 5));
            canvas->Pen()->SetColor(clWindowText);
            canvas->MoveTo(cx - 2, cy);
            canvas->LineTo(cx + 3, cy);
            if (!node->Expanded()) {
                canvas->MoveTo(cx, cy - 2);
                canvas->LineTo(cx, cy + 3);
            }
        }
        const bool selected = node == selected_ && (Focused() || !hideSelection_);
        canvas->Brush()->SetStyle(bsSolid);
        if (selected) {
            canvas->Brush()->SetColor(clHighlight);
            canvas->FillRect(text);
            canvas->Font()->SetColor(clHighlightText);
        }
        // A clear brush lets the highlight fill show behind the text.
        canvas->Brush()->SetStyle(bsClear);
        canvas->DrawText(text, node->Text(), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_CENTER);
    }
}

// ---- TTreeView ----

UI_IMPLEMENT_CLASS(TTreeView)
void TTreeView::DefineClass(TClassBuilder<TTreeView>& c) {
    c.Prop("HideSelection", &Self::HideSelection, &Self::SetHideSelection);
    c.Prop("Images", &Self::Images, &Self::SetImages);
    c.Prop("Indent", &Self::Indent, &Self::SetIndent);
    c.Prop("Items", &Self::Items, &Self::SetItems);
    c.Prop("ReadOnly", &Self::ReadOnly, &Self::SetReadOnly);
    c.Prop("ShowButtons", &Self::ShowButtons, &Self::SetShowButtons);
    c.Prop("ShowLines", &Self::ShowLines, &Self::SetShowLines);
    c.Prop("ShowRoot", &Self::ShowRoot, &Self::SetShowRoot);
    c.Prop("OnChange", &Self::OnChange);
    c.Prop("OnChanging", &Self::OnChanging);
    c.Prop("OnCollapsing", &Self::OnCollapsing);
    c.Prop("OnDeletion", &Self::OnDeletion);
    c.Prop("OnExpanding", &Self::OnExpanding);
}

}  // namespace ui
