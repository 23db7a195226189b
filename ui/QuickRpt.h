// A report layout of the reporting library: a panel whose child controls are the printed items
// (their captions or texts at their places). It is not shown at run time; the documentation tool
// records it as an enhanced metafile (ExportToMetafile).
#pragma once

#include <string>
#include <string_view>

#include "ui/ExtCtrls.h"

namespace ui {

class TQuickRep : public TCustomPanel {
    UI_CLASS(TQuickRep, TCustomPanel)
  public:
    explicit TQuickRep(TComponent* owner);

    const std::string& ReportTitle() const { return reportTitle_; }
    void SetReportTitle(const std::string& title) { reportTitle_ = title; }

    // Writes the layout as an enhanced metafile (EMF) at a Windows path: its size as the frame, the
    // report title as the description, and one text record per child control that has a caption or
    // a text (program code page, written as UTF-16) at the control's place. Raises EFCreateError
    // when the file cannot be written.
    void ExportToMetafile(std::string_view fileName) const;

  private:
    std::string reportTitle_;
};

}  // namespace ui
