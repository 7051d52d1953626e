// The Qt Designer plugin loaded as Designer loads it: QPluginLoader, then the widget list. This
// program links the framework's form layer only; the packages arrive with the plugin.
#include <forms/component_host.h>

#include <QPluginLoader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <gtest/gtest.h>

#include <memory>

namespace {

QList<QDesignerCustomWidgetInterface*> PluginWidgets() {
  static QPluginLoader loader(DESIGNER_PLUGIN);
  auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
  EXPECT_TRUE(collection) << loader.errorString().toStdString();
  return collection ? collection->customWidgets() : QList<QDesignerCustomWidgetInterface*>();
}

QDesignerCustomWidgetInterface* PluginWidget(const QString& name) {
  for (QDesignerCustomWidgetInterface* widget : PluginWidgets())
    if (widget->name() == name) return widget;
  return nullptr;
}

TEST(DesignerPlugin, ListsPageArdexWithTheSixComponentsInPaletteOrder) {
  QStringList names;
  for (QDesignerCustomWidgetInterface* widget : PluginWidgets()) {
    names << widget->name();
    EXPECT_EQ(widget->group(), "Ardex") << widget->name().toStdString();
    QList<QSize> sizes = widget->icon().availableSizes();
    ASSERT_EQ(sizes.size(), 1) << widget->name().toStdString();
    EXPECT_EQ(sizes[0], QSize(24, 24)) << widget->name().toStdString();
    EXPECT_EQ(widget->isContainer(), widget->name() == "TQvPanel") << widget->name().toStdString();
  }
  EXPECT_EQ(names, QStringList({"TQv3DView", "TQv3DWorld", "TQv3DText", "TQvPanel", "TQvWallPaper",
                                "TQv3DManView"}));
}

TEST(DesignerPlugin, DefaultSizesAreTheComponentsOwn) {
  struct Case {
    const char* name;
    const char* geometry;
  };
  for (const Case& c : {Case{"TQv3DView", "<width>105</width><height>105</height>"},
                        Case{"TQvWallPaper", "<width>105</width><height>105</height>"},
                        Case{"TQv3DWorld", "<width>28</width><height>28</height>"}}) {
    QDesignerCustomWidgetInterface* widget = PluginWidget(c.name);
    ASSERT_TRUE(widget) << c.name;
    EXPECT_TRUE(widget->domXml().contains(c.geometry)) << widget->domXml().toStdString();
    EXPECT_TRUE(widget->domXml().contains(QString("class=\"%1\"").arg(c.name))) << c.name;
  }
}

TEST(DesignerPlugin, ComponentsMadeForDesignerAreInDesignMode) {
  QWidget form;
  for (QDesignerCustomWidgetInterface* widget : PluginWidgets()) {
    widget->initialize(nullptr);
    std::unique_ptr<QWidget> made(widget->createWidget(&form));
    auto* host = dynamic_cast<vcl::TComponentHost*>(made.get());
    ASSERT_TRUE(host) << widget->name().toStdString();
    ASSERT_TRUE(host->Component());
    EXPECT_TRUE(host->Component()->ComponentState().Contains(vcl::csDesigning))
        << widget->name().toStdString();
    EXPECT_FALSE(host->Component()->ComponentState().Contains(vcl::csLoading));
    EXPECT_STREQ(host->metaObject()->className(), widget->name().toUtf8().constData());
  }
}

} // namespace
