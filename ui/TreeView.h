// The tree view: nodes with a text, an image and children, expanded or collapsed, one selected node;
// moved through with the arrow keys and the mouse.
#pragma once

#include <string>
#include <vector>

#include "ui/ListView.h"

namespace ui {

class TTreeNodes;
class TCustomTreeView;

// A node of the tree. Its children are owned through children_ and deleted with it; top nodes have
// a null parent_ and live in the owning TTreeNodes' roots_.
class TTreeNode : public TPersistent {
    UI_CLASS(TTreeNode, TPersistent)
  public:
    // Only the owner is set here; TTreeNodes::InsertAt fills parent_ and text_ and links the node
    // into its sibling vector.
    explicit TTreeNode(TTreeNodes* owner) : owner_(owner) {}
    ~TTreeNode() override;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index) { imageIndex_ = index; }
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index) { selectedIndex_ = index; }
    // An untyped pointer for the caller; the node neither reads nor frees it.
    void* Data() const { return data_; }
    void SetData(void* data) { data_ = data; }

    TTreeNode* Parent() const { return parent_; }
    int Count() const { return static_cast<int>(children_.size()); }
    TTreeNode* Item(int index) const;  // raises EListError outside the children
    bool HasChildren() const { return !children_.empty(); }
    // The position among the siblings; the depth (0 for a top node); the position in the whole tree.
    int Index() const;
    int Level() const;
    int AbsoluteIndex() const;
    TTreeNode* GetFirstChild() const { return children_.empty() ? nullptr : children_.front(); }
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;

    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded);
    void Expand(bool recurse);
    void Collapse(bool recurse);
    bool Selected() const;
    void SetSelected(bool selected);
    // Whether all the node's ancestors are expanded.
    bool IsVisible() const;
    void MakeVisible();
    TRect DisplayRect(bool textOnly) const;
    void Delete();
    TTreeNodes* Owner() const { return owner_; }
    TCustomTreeView* TreeView() const;

  private:
    friend class TTreeNodes;
    friend class TCustomTreeView;
    // Index, AbsoluteIndex, the sibling lookups and Delete dereference it without a check, so it
    // must point to the list that holds the node.
    TTreeNodes* owner_;
    TTreeNode* parent_ = nullptr;
    std::vector<TTreeNode*> children_;
    std::string text_;
    int imageIndex_ = -1;
    int selectedIndex_ = -1;
    void* data_ = nullptr;
    // New nodes start collapsed, which hides their children from VisibleNodes until they are
    // expanded.
    bool expanded_ = false;
};

// Owns the top nodes and, through them, the whole tree. Count and Item index every node, collapsed
// or not, in depth-first order.
class TTreeNodes : public TIndexedList {
    UI_CLASS(TTreeNodes, TIndexedList)
  public:
    explicit TTreeNodes(TCustomTreeView* owner) : owner_(owner) {}
    ~TTreeNodes() override;

    // A node after the last sibling of sibling (a top node when sibling is nullptr).
    TTreeNode* Add(TTreeNode* sibling, const std::string& text);
    TTreeNode* AddFirst(TTreeNode* sibling, const std::string& text);
    // A node after the last child of parent (a top node when parent is nullptr).
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
    TTreeNode* AddChildFirst(TTreeNode* parent, const std::string& text);
    // A node before sibling.
    TTreeNode* Insert(TTreeNode* sibling, const std::string& text);
    void Delete(TTreeNode* node);
    void Clear();
    void BeginUpdate() { ++updating_; }
    void EndUpdate();

    // All nodes, depth first (node N of language files).
    int Count() const override;
    TTreeNode* Item(int index) const;  // raises EListError outside the tree
    TPersistent* Element(int index) const override;
    TTreeNode* GetFirstNode() const { return roots_.empty() ? nullptr : roots_.front(); }
    const std::vector<TTreeNode*>& TopNodes() const { return roots_; }
    TCustomTreeView* Owner() const { return owner_; }

  private:
    friend class TTreeNode;
    friend class TCustomTreeView;
    TTreeNode* InsertAt(TTreeNode* parent, size_t position, const std::string& text);
    // A null parent stands for the top level, so the insert and delete paths treat top nodes and
    // children alike.
    std::vector<TTreeNode*>& SiblingsOf(TTreeNode* parent) { return parent ? parent->children_ : roots_; }
    void Changed();
    const std::vector<TTreeNode*>& Flat() const;

    TCustomTreeView* owner_;
    std::vector<TTreeNode*> roots_;
    // Cache of the depth-first order, rebuilt by Flat on the first read after Changed has cleared
    // flatValid_; mutable so that const readers can rebuild it.
    mutable std::vector<TTreeNode*> flat_;
    mutable bool flatValid_ = false;
    // Nesting depth of BeginUpdate; while it is above zero, Changed skips the repaint but still
    // drops the cache.
    int updating_ = 0;
};

using TTVChangedEvent = TEvent<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVExpandingEvent = TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;

// The control: holds the node list, the selection and the scroll row, and turns keys, clicks and
// property changes into repaints.
class TCustomTreeView : public TCustomControl {
    UI_CLASS(TCustomTreeView, TCustomControl)
  public:
    explicit TCustomTreeView(TComponent* owner);
    ~TCustomTreeView() override;

    TTreeNodes* Items() const { return items_; }
    // Ignores its argument, so setting Items by name keeps the view's own list.
    void SetItems(TTreeNodes*) {}
    TTreeNode* Selected() const { return selected_; }
    // Asks OnChanging; fires OnChange.
    void SetSelected(TTreeNode* node);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool ShowLines() const { return showLines_; }
    void SetShowLines(bool show);
    bool ShowRoot() const { return showRoot_; }
    void SetShowRoot(bool show);
    bool ShowButtons() const { return showButtons_; }
    void SetShowButtons(bool show);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool hide);
    int Indent() const { return indent_; }
    void SetIndent(int indent);
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);

    // The nodes shown (all ancestors expanded), in order.
    std::vector<TTreeNode*> VisibleNodes() const;
    TTreeNode* GetNodeAt(int x, int y) const;
    // One row height for every node: the font's text height plus 4, so 13 gives 17-pixel rows.
    int ItemHeight() const { return TextHeightOf(*Font()) + 4; }
    void FullExpand();
    void FullCollapse();

    // Asks the dialog manager to pass arrow keys on, so they reach KeyDown instead of moving
    // focus.
    unsigned DlgCode() const override { return DLGC_WANTARROWS; }
    void Notification(TComponent* component, TOperation operation) override;

    TTVChangedEvent OnChange;
    TTVChangingEvent OnChanging;
    TTVExpandingEvent OnExpanding;
    // Shares the expanding signature; the bool lets a handler veto the collapse.
    TTVExpandingEvent OnCollapsing;
    // Fired for each removed node, children before their parent.
    TTVChangedEvent OnDeletion;

  protected:
    void Paint() override;
    void KeyDown(Word& key, TShiftState shift) override;

  private:
    friend class TTreeNode;
    friend class TTreeNodes;
    void NodeRemoved(TTreeNode* node);
    void WMLButtonDown(TMessage& message);
    void WMLButtonDblClk(TMessage& message);
    void WMButtonUp(TMessage& message);

    TTreeNodes* items_;
    // Not owning; NodeRemoved moves it off a node before that node is freed.
    TTreeNode* selected_ = nullptr;
    bool readOnly_ = false;
    bool showLines_ = true;
    bool showRoot_ = true;
    bool showButtons_ = true;
    bool hideSelection_ = true;
    int indent_ = 19;
    // Index into VisibleNodes of the row drawn at the top; MakeVisible moves it, and Paint,
    // GetNodeAt and DisplayRect offset rows by it.
    int topIndex_ = 0;
    TCustomImageList* images_ = nullptr;
};

class TTreeView : public TCustomTreeView {
    UI_CLASS(TTreeView, TCustomTreeView)
  public:
    explicit TTreeView(TComponent* owner) : TCustomTreeView(owner) {}
};

}  // namespace ui
