#pragma once
// A white main form to put the standard controls on.
#include <gtest/gtest.h>

#include "platform/ui/standard.h"
#include "platform/ui/testing.h"

class ControlsTest : public ::testing::Test {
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
  }
  template <class T>
  T* Add(int left, int top, int width, int height, TWinControl* parent = nullptr) {
    auto* c = new T(main);
    c->SetParent(parent ? parent : main);
    c->SetBounds(left, top, width, height);
    return c;
  }
  TForm* main = nullptr;
};
