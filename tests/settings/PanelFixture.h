// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TUpDown.h"
#include "settings/TTivornPanelForm.h"

#include <QTest>
#include <gtest/gtest.h>

/// The module's settings form as the host creates it: owned by an application-like
/// component and installed as the module's global while the test runs.
class PanelFixture : public testing::Test {
protected:
    void SetUp() override {
        form_ = new TTivornPanelForm(&owner_);
        TivornPanelForm = form_;
    }
    void TearDown() override {
        TivornPanelForm = nullptr;
        delete form_;
    }

    /// Shows the form and waits until it is the active window, so focus moves are real.
    void ShowActive() {
        form_->Show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
    }

    /// A user's click on a check box or radio button (on its indicator).
    static void ClickBox(QWidget* box) {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    }

    TComponent owner_{nullptr};
    TTivornPanelForm* form_ = nullptr;
};
