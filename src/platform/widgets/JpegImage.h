#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

// A JPEG picture decoded with libjpeg.
class JpegImage
{
public:
    // Decodes the bytes of a complete JPEG file into Image (opaque, in
    // QImage::Format_RGB32, which is drawn without conversion) and Components
    // (colour components stored in the file). Any
    // error or corrupt-data warning of the decoder fails the whole load:
    // Image is then null, Components 0 and ErrorText the decoder's reason.
    bool LoadFromBytes(QByteArrayView Bytes);

    QImage Image;
    int Components = 0;
    QString ErrorText;
};
