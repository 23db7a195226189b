inherited frmRunningWinC: TfrmRunningWinC
  BorderStyle = bsNone
  Caption = '报表开启中，请稍候...'
  ClientHeight = 51
  ClientWidth = 158
  Color = clAqua
  Position = poOwnerFormCenter
  OnCreate = FormCreate
  OnShow = FormShow
  OnHide = FormHide
  object Label1: TLabel
    Left = 12
    Top = 30
    Caption = '报表开启中，请稍候...'
    Font.Color = clRed
    Font.Height = -13
    Font.Name = '宋体'
    ParentFont = False
  end
  object Animate1: TAnimate
    Left = 68
    Top = 8
    Width = 16
    Height = 16
    CommonAVI = aviFindFile
    StopFrame = 8
  end
end
