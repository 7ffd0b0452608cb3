#pragma once
// A white main form to put the standard controls on.
#include <gtest/gtest.h>

#include "tests/mainform.h"

#include "platform/ui/standard.h"
#include "platform/ui/testing.h"

class ControlsTest : public MainFormTest {
 protected:
  template <class T>
  T* Add(int left, int top, int width, int height, TWinControl* parent = nullptr) {
    auto* c = new T(main);
    c->SetParent(parent ? parent : main);
    c->SetBounds(left, top, width, height);
    return c;
  }
};
