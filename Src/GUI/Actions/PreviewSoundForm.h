#pragma once

#include <QDialog>
#include <QTimer>

#include <memory>

class QLabel;
class QScrollBar;

namespace Lumora {

class TFileLabel;
class TSlideShowSound;

/// A small player for one sound file. It starts the program's sound system for its own lifetime when there is none.
class TPreviewSoundForm : public QDialog {
public:
    TFileLabel* const FilenameLabel;
    QLabel* const DurationLabel;
    QLabel* const PositionLabel;
    /// In milliseconds.
    QScrollBar* const PositionScrollBar;
    QAction* const PlayAction;
    QAction* const PauseAction;
    QAction* const StopAction;

    explicit TPreviewSoundForm(QWidget* parent = nullptr);
    ~TPreviewSoundForm() override;

    const QString& Filename() const { return m_fileName; }
    void SetFilename(const QString& name) { m_fileName = name; }
    const TSlideShowSound& Sound() const { return *m_sound; }

    /// Plays until the form is closed. Always true: a file that does not open just stays silent.
    bool Execute();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateLayout();
    void Play();
    void Pause();
    void CheckPlayBtn();
    void ShowPosition();

    QString m_fileName;
    bool m_ownsSoundSystem;
    std::shared_ptr<TSlideShowSound> m_sound;
    QTimer m_timer;
};

}  // namespace Lumora
