// A form to put controls on, with the glyph library found beside the test program, and a
// recorder of the events the tests hook.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Machine.h"
#include "platform/ProgramText.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/ScriptedDriver.h"

namespace controlstest {

using namespace plat::literals;

class TRecorder : public ui::TObject {
  public:
    std::vector<std::string> log;
    void Click(ui::TObject* s) { log.push_back("click " + Named(s)); }
    void Exit(ui::TObject* s) { log.push_back("exit " + Named(s)); }

    static std::string Named(ui::TObject* s) {
        auto* c = dynamic_cast<ui::TComponent*>(s);
        return c ? c->Name() : "?";
    }
};

class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The glyph library is found beside the test program, as beside a host program.
        plat::Machine& machine = plat::Machine::Current();
        machine.SetApplicationFileName(machine.WindowsPath(std::filesystem::read_symlink("/proc/self/exe")));
        form = new ui::TForm(nullptr);
        form->SetBounds(0, 0, 600, 400);
        ui::ClearDialogLog();
    }
    void TearDown() override { form->Free(); }

    template <class T>
    T* Add(ui::TWinControl* parent, const char* name, ui::TRect bounds) {
        auto* c = new T(form);
        c->SetName(name);
        c->SetParent(parent);
        c->SetBoundsRect(bounds);
        return c;
    }
    template <class T>
    T* Add(const char* name, ui::TRect bounds) {
        return Add<T>(form, name, bounds);
    }

    ui::TForm* form = nullptr;
    TRecorder rec;
};

}  // namespace controlstest
