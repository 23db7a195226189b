// What the user does with the condition schemes of a window, through the UI driver: saves through
// the scheme dialog, finds and clicks a listed scheme, opens and renames it in place; and what the
// application server keeps of them. A fixture of a condition window takes these steps as a second
// base and names its window. Header only: each test program links the condition level of its own
// edition.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "condition/BaseGene.h"
#include "platform/Variant.h"
#include "ui/ComCtrls.h"
#include "ui/DB.h"
#include "ui/DBClient.h"
#include "ui/ListView.h"
#include "ui/ScriptedDriver.h"
#include "ui/UIDriver.h"

namespace testsupport {

// One stored scheme as the server delivers it: its name, its control list and its values text cut
// into lines.
struct TStoredScheme {
    std::string Name;
    std::string Controls;
    std::vector<std::string> Lines;
};

class TSchemeSteps {
  protected:
    virtual ~TSchemeSteps() = default;
    // The window whose schemes the steps work on.
    virtual TfrmBaseGene* SchemeWindow() = 0;

    // Saves through the scheme dialog: inDialog sees the dialog first (its date rules, say), then
    // the name is typed and OK clicked.
    void Save(const std::string& name, std::function<void(ui::TCustomForm&)> inDialog = {}) {
        driver_.When("TfrmGeneCondition").Do([name, inDialog](ui::TCustomForm& f) {
            if (inDialog) inDialog(f);
            ui::SetControlText(f, "edConName", name);
            ui::ClickControl(f, "btnOk");
        });
        ui::ClickControl(*SchemeWindow(), "btnInsert");
        EXPECT_EQ(driver_.Unused(), std::vector<std::string>{});
    }
    // The list item of exactly this caption (the driver's verbs find captions without regard to
    // case).
    ui::TListItem* Item(const std::string& caption) {
        ui::TListItems* items = SchemeWindow()->lstCondition->Items();
        for (int i = 0; i < items->Count(); ++i)
            if (items->Item(i)->Caption() == caption) return items->Item(i);
        ADD_FAILURE() << "no scheme " << caption;
        return nullptr;
    }
    // The user clicks the item (into the list first); a click on the selected item would edit it.
    void ClickItem(const std::string& caption) {
        ui::TListView* list = SchemeWindow()->lstCondition;
        list->SetFocus();
        ui::TListItem* item = Item(caption);
        if (!item || (item->Selected() && item->Focused())) return;
        item->MakeVisible(false);
        const ui::TPoint p = ui::Centre(item->DisplayRect(ui::drLabel));
        ui::MouseClick(list, p.X, p.Y);
    }
    void OpenScheme(const std::string& name) {
        ClickItem(name);
        ui::ClickControl(*SchemeWindow(), "btnOpen");
    }
    // Renames in place: the item selected, clicked again, the new name typed, Enter.
    void Rename(const std::string& from, const std::string& to) {
        ClickItem(from);
        ui::TListItem* item = Item(from);
        if (!item) return;
        ui::TListView* list = SchemeWindow()->lstCondition;
        item->MakeVisible(false);
        const ui::TPoint p = ui::Centre(item->DisplayRect(ui::drLabel));
        ui::MouseClick(list, p.X, p.Y);
        ASSERT_TRUE(list->IsEditing());
        ui::TypeText(to, list->Editor());
        ui::PressKey(ui::VK_RETURN, {}, list->Editor());
    }
    // The captions of the scheme list, in order.
    std::vector<std::string> ListCaptions() {
        std::vector<std::string> captions;
        ui::TListItems* items = SchemeWindow()->lstCondition->Items();
        for (int i = 0; i < items->Count(); ++i)
            captions.push_back(items->Item(i)->Caption());
        return captions;
    }
    // The stored schemes of a user and program, as the server delivers them to the window.
    std::vector<TStoredScheme> StoredSchemes(const std::string& user, const std::string& program) {
        TfrmBaseGene* window = SchemeWindow();
        window->AppServer.Call("LoadTable", plat::VarArrayOf({plat::Variant(user), plat::Variant(program)}));
        ui::TClientDataSet* data = window->ClientDataSet1;
        data->Close();
        data->Open();
        std::vector<TStoredScheme> rows;
        for (data->First(); !data->Eof(); data->Next()) {
            std::string values = data->FieldByName("VCONDITION")->AsString();
            std::vector<std::string> lines;
            for (size_t at; (at = values.find("\r\n")) != std::string::npos; values.erase(0, at + 2))
                lines.push_back(values.substr(0, at));
            EXPECT_EQ(values, "") << "every line ends with CR LF";
            rows.push_back({data->FieldByName("NCONDITION")->AsString(),
                            data->FieldByName("SCONDITION")->AsString(), lines});
        }
        return rows;
    }

    ui::TScriptedDriver driver_;
};

}  // namespace testsupport
