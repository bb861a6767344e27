#pragma once

#include <QWidget>

namespace AboutLayer {

class AboutClientInterface;

// A tab of the About dialog that fills itself from the interface; refreshOnce fills it the first
// time it is asked and never again.
class GabTabBase : public QWidget
{
    Q_OBJECT

public:
    explicit GabTabBase(AboutClientInterface* client, QWidget* parent = nullptr);

    void refreshOnce();

protected:
    virtual void updateContents() = 0;

    AboutClientInterface* client() const { return m_client; }

private:
    AboutClientInterface* m_client;
    bool m_refreshOnce = true;
};

} // namespace AboutLayer
