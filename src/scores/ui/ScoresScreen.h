#pragma once

#include "scores/ScoreTable.h"
#include "ui/LayoutScale.h"

#include <QSize>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

// frmScores1: the top-10 table as ten fixed-pitch lines and one button, "Sluiten", in a
// full-size screen.
// Created either to be shown at the end or, hidden, to receive the main screen's lines.
class ScoresScreen final : public QWidget {
    Q_OBJECT

public:
    // The layout of the table and its button, centred in the screen.
    static constexpr int kWidthTwips = 6435;
    static constexpr int kHeightTwips = 4305;

    // The load step: sets the caption and fills the list from the score file.
    explicit ScoresScreen(const std::filesystem::path& scoreFile, const ui::LayoutScale& scale = {},
                          QWidget* parent = nullptr);

    // Reads the file into this screen's own table and shows its ten lines.
    void loadScoreList(const std::filesystem::path& scoreFile);
    // Shows lines made elsewhere (the main screen's table).
    void setLines(const std::vector<std::string>& lines);
    std::vector<std::string> lines() const;

Q_SIGNALS:
    // "Sluiten" was pressed (or the window manager asked to close): the goodbye screen is
    // next. The screen does not close itself.
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ui::LayoutScale m_scale;
    ScoreTable m_table;
    QListWidget* m_list = nullptr;
    QPushButton* m_close = nullptr;
    QSize m_rowSize;
};
