// TKeepItemIndex: keeps a list control's selected index across changes that lose it (its items
// rewritten, its style changed, texts set from a language file).
#pragma once

#include <cstdint>

#include "ui/Classes.h"

class TKeepItemIndex {
  public:
    // Remembers the index of a combo box or list box (their ItemIndex is public, not published) or
    // of any component publishing an integer ItemIndex; other components have none to keep.
    explicit TKeepItemIndex(ui::TComponent* component);
    // Gives the component its remembered index back when it holds another one now.
    void Restore() const;

  private:
    std::int64_t Current() const;

    ui::TComponent* component_;
    bool has_ = false;
    std::int64_t index_ = -1;
};
