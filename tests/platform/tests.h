/*
 * Declares factories that hand test objects to their caller, who owns them.
 */
#pragma once

#include <QObject>

#include <memory>

std::unique_ptr<QObject> newProfileTest();
std::unique_ptr<QObject> newProgramTest();
std::unique_ptr<QObject> newDialogsTest();
std::unique_ptr<QObject> newInputTest();
