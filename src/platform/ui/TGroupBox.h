// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TWinControl.h"

#include <QGroupBox>

/// A framed group with a caption. Default 185 x 105.
class TGroupBox : public QGroupBox, public TWinControl {
    Q_OBJECT

public:
    explicit TGroupBox(TComponent* owner);
    ~TGroupBox() override;
    Q_DISABLE_COPY_MOVE(TGroupBox)

    AnsiString ClassName() const override { return "TGroupBox"; }

protected:
    void CaptionChanged() override;
};
