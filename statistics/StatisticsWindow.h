// SPDX-License-Identifier: MIT

#pragma once

#include "FitBins.h"
#include "PressRecord.h"
#include "TotalDistribution.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <optional>

class HistogramTable;
class HistogramView;
class QFormLayout;
class QGroupBox;
class QLabel;
class QPushButton;

// The statistics of the last press: its figures beside those of fair dice, a histogram against
// the exact odds, a verdict on fairness, and the state and command that roll it again. A
// window of its own beside the dialog, updated with every press.
class StatisticsWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Figure : int
    {
        Rolled,
        TotalCount,
        Sum,
        Mean,
        Median,
        StandardDeviation,
        Lowest,
        Highest,
        MostFrequent,
        FairMean,
        FairStandardDeviation,
        Verdict,
        CycleNote,
        State,
        GeneratorCalls,
        Command
    };
    static constexpr std::size_t FigureCount = std::size_t(Figure::Command) + 1;

    // Where the window was last closed, and its size, live in the settings file under this
    // section.
    static const QString SettingsSection;
    // The manual's sections that F1 and the verdict's link open.
    static const QString ManualSection;
    static const QString VerdictManualSection;

    explicit StatisticsWindow(QWidget* parent = nullptr);

    // Shows this press from now on; while the window is hidden the figures wait until it opens.
    void showPress(const PressRecord& press);
    // Opens the window, where it was last closed or beside its parent, or brings it forward.
    void present();

    // "100 × 3d6+2": how many totals of which dice.
    static QString rolledText(const RollRequest& request);
    // The torvane-roll command that gives the press's totals again, or why there is none.
    static QString commandText(const PressRecord& press);

    // The chart is saved as SVG when the name ends in .svg, otherwise as PNG.
    bool saveTotalsTo(const QString& path);
    bool saveChartTo(const QString& path);
    // A name as chosen in the file dialog, with chosenSuffix added unless it ends in one of
    // suffixes.
    static QString completeFileName(const QString& chosen, const QStringList& suffixes,
                                    const QString& chosenSuffix);

    QLabel* figure(Figure which) const { return m_figures[std::size_t(which)]; }
    // The verdict in one plain sentence, with a link to the manual.
    QLabel* verdictExplanation() const { return m_explanation; }
    HistogramView* histogramView() const { return m_histogram; }
    HistogramTable* histogramTable() const { return m_table; }
    QPushButton* copyCommandButton() const { return m_copyCommand; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* addFigure(Figure which);
    QGroupBox* addFigureBox(const QString& title, std::initializer_list<Figure> which);
    void refresh();
    const TotalDistribution& fairOdds(const RollRequest& request);
    // The test's bins for the odds fairOdds() gave last.
    const FitBins& fitBinsFor(std::size_t totalCount);
    void copyCommand();
    void setTabOrder(std::initializer_list<QWidget*> order);
    void chooseTotalsFile();
    void chooseChartFile();
    bool writeFile(const QString& path, const QByteArray& bytes);
    void placeFirstTime();
    QSize room() const;
    QSize fittingSize() const;
    void fitOnceShown();
    void rememberPlace() const;

    PressRecord m_press;
    bool m_hasPress = false;
    bool m_stale = false;
    bool m_placed = false;
    // The exact odds take long for many dice and depend only on the dice, not on how many
    // totals were rolled, so they are kept while presses roll the same dice.
    RollRequest m_fairRequest;
    TotalDistribution m_fair;
    bool m_hasFair = false;
    // The test's bins follow from the odds and the number of totals alone.
    std::optional<FitBins> m_fitBins;
    std::array<QLabel*, FigureCount> m_figures{};
    QLabel* m_explanation;
    QWidget* m_contents;
    HistogramView* m_histogram;
    HistogramTable* m_table;
    QFormLayout* m_pressForm = nullptr;
    QFormLayout* m_verdictForm = nullptr;
    QPushButton* m_copyCommand;
    QPushButton* m_saveTotals;
    QPushButton* m_saveChart;
};
