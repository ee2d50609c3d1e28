/*
 * Declares the factories through which main gets the test objects without knowing their classes.
 */
#pragma once

#include <QObject>

#include <memory>

std::unique_ptr<QObject> newProgramTest();
std::unique_ptr<QObject> newDialogsTest();
