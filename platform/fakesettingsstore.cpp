/*
 * Reads and writes the in-memory Values map, counting each successful write in Writes.
 */
#include "platform/fakesettingsstore.h"

TTextSetting TFakeSettingsStore::ReadText(const QString& name) const {
    if (!Values.contains(name))
        return {TSettingState::Missing, {}};
    const QVariant& value = Values[name];
    // A stored integer read as text is WrongType, not converted.
    if (value.typeId() != QMetaType::QString)
        return {TSettingState::WrongType, {}};
    return {TSettingState::Present, value.toString()};
}

TIntegerSetting TFakeSettingsStore::ReadInteger(const QString& name) const {
    if (!Values.contains(name))
        return {TSettingState::Missing, 0};
    const QVariant& value = Values[name];
    // Only a stored int is accepted; text such as "5" reads as WrongType.
    if (value.typeId() != QMetaType::Int)
        return {TSettingState::WrongType, 0};
    return {TSettingState::Present, value.toInt()};
}

bool TFakeSettingsStore::WriteText(const QString& name, const QString& value) {
    // A refused write leaves Values and Writes unchanged.
    if (!Writable)
        return false;
    Values[name] = value;
    ++Writes;
    return true;
}

bool TFakeSettingsStore::WriteInteger(const QString& name, int value) {
    if (!Writable)
        return false;
    Values[name] = value;
    ++Writes;
    return true;
}
