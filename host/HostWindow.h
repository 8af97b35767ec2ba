#pragma once

#include "module/TivornRecords.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTreeWidget;
class QVBoxLayout;

/// The host's settings window: the module's description, its settings panel
/// embedded in a frame of ours, the two host values, a start button and every
/// result record received so far with all fields decoded.
class HostWindow : public QWidget {
    Q_OBJECT
public:
    explicit HostWindow(QWidget* parent = nullptr);
    ~HostWindow() override;

    void SetScriptInfo(const SCRIPT_INIT& info);
    /// Places the module's panel in the settings frame; remembers where it came from.
    void EmbedPanel(QWidget* panel);
    /// Gives the panel back to its own form before the module destroys it.
    void ReleasePanel();
    void SetHostValues(int first, int second);
    void SetStatus(const QString& text);
    void SetStartEnabled(bool enabled);
    void AddResults(const TRN_RESULTS& results);
    int ResultCount() const;

signals:
    void startRequested(int hostParam1, int hostParam2);

private:
    QLabel* kind_;
    QLabel* title_;
    QLabel* id_;
    QScrollArea* scroll_;
    QWidget* settingsFrame_;
    QVBoxLayout* settingsLayout_;
    QLabel* noPanel_;
    QSpinBox* param1_;
    QSpinBox* param2_;
    QPushButton* start_;
    QLabel* status_;
    QTreeWidget* results_;
    QPointer<QWidget> panel_;
    QPointer<QWidget> panelHome_;
};
