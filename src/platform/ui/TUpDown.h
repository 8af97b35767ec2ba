// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TWinControl.h"

#include <QWidget>

class QToolButton;

/// Up and down arrows that step a position between Min and Max. With an Associate (an
/// edit) the position is shown in it, and read back from it when it holds a number in
/// range. Setting Position by code runs no handler; an arrow click runs OnClick with the
/// arrow. Default 17 x 24, range 0..100, increment 1.
class TUpDown : public QWidget, public TWinControl {
    Q_OBJECT

public:
    explicit TUpDown(TComponent* owner);
    ~TUpDown() override;
    Q_DISABLE_COPY_MOVE(TUpDown)

    AnsiString ClassName() const override { return "TUpDown"; }

    int Min() const { return min_; }
    void SetMin(int min);
    int Max() const { return max_; }
    void SetMax(int max);
    /// The position; with an associate holding a number in range, that number.
    int Position();
    void SetPosition(int position);
    void SetIncrement(int increment) { increment_ = increment; }
    TWinControl* Associate() const { return associate_; }
    void SetAssociate(TWinControl* control);

    /// Steps as a click on that arrow does (handlers included).
    void ClickArrow(TUDBtnType button);

    TUDClickEvent OnClick;
    TUDChangingEvent OnChanging;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void Notification(TComponent* component, bool inserted) override;
    bool NativeMouse() const override { return true; }
    bool CaptionFollowsName() const override { return false; }

private:
    void SyncFromAssociate();
    void ShowPosition();
    void LayoutArrows();

    QToolButton* up_;
    QToolButton* down_;
    TWinControl* associate_ = nullptr;
    std::shared_ptr<bool> associateAlive_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int increment_ = 1;
};
