// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/history/HistoryChartPoints.h"
#include "host/records/TrainingRecord.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

class QPagedPaintDevice;
class QWidget;

/// The progress chart as the history sees it. It is built into a library of
/// its own, loaded when the history is first shown: Qt Charts and the OpenGL
/// libraries it pulls in cost a megabyte that a training does not need.
class ProgressChart {
public:
    virtual ~ProgressChart() = default;
    /// The chart as a widget; its parent owns it.
    virtual QWidget* Widget() = 0;
    virtual void SetTrainings(const QList<TrainingRecord>& trainings,
                              const QString& personName) = 0;
    /// What SetTrainings draws, gathered beforehand (a history read row by row).
    virtual void SetPoints(HistoryChartPoints points, const QString& personName) = 0;
    /// The person's chart while its points are being read: no lines, a word that
    /// they come.
    virtual void SetLoading(const QString& personName) = 0;
    /// One training more than those set, drawn without the others read again.
    virtual void AddTraining(const TrainingRecord& training) = 0;
    /// Renders the chart at `size` into a PNG file; false when it cannot be written.
    virtual bool ExportPng(const QString& path, const QSize& size = QSize(1000, 560)) const = 0;
    /// The chart rendered at `size`, for the printed report.
    virtual QImage Image(const QSize& size) const = 0;
};

/// The chart library's base name (beside the host) and its one entry point,
/// which makes a chart shown in `parent`.
inline constexpr char kProgressChartLibrary[] = "tivorn_host_chart";
inline constexpr char kCreateProgressChart[] = "TivornCreateProgressChart";
using CreateProgressChartFunction = ProgressChart* (*)(QWidget* parent);

/// The library's printer dialog (Qt PrintSupport stays out of the host until printing):
/// asks for a printer and returns it ready for painting, or null when the dialog was
/// cancelled. The caller deletes it.
inline constexpr char kAskPrinter[] = "TivornAskPrinter";
using AskPrinterFunction = QPagedPaintDevice* (*)(QWidget* parent, const QString& documentName);
