#pragma once
// A white 632 x 453 main form, shown, for tests to put controls on.
#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "platform/ui/testing.h"

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::EnsureApplication();
    main = new TForm;
    main->SetClientSize(632, 453);
    main->SetColor(clWhite);
    Application.SetMainForm(main);
    main->Show();
  }
  void TearDown() override {
    Application.SetMainForm(nullptr);
    main->Free();
    Application.FreeReleased();
    Application.SetWindowSize(0, 0);
  }
  TForm* main = nullptr;
};
